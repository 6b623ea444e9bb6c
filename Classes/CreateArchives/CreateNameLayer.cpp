/*
 * Places a text box over a button supplied by the layout and passes its text on when the player is
 * done. init() loads the sheet with the box's frame, assignMember fills name_input_btn_, and
 * onNodeLoaded then builds the box from both, so the sheet has to be in before loading ends. The
 * dice and done handlers share name_box_ and do nothing while it is null.
 */
#include "CreateArchives/CreateNameLayer.h"

#include "GameData/LoadConfig.h"
#include "NotificationNames.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"
#include "engine/scene/NinePatch.h"

bool CreateNameLayer::init() {
    if (!lumen::Layer::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    // Remembered so that the destructor unloads the sheet only after a load that succeeded here.
    sheetLoaded_ = engine != nullptr && engine->frames().loadSheet(kSheet);
    return true;
}

CreateNameLayer::~CreateNameLayer() {
    if (!sheetLoaded_) return;
    // The engine may already be gone when the layer is destroyed, so it is looked up again and
    // tested.
    if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kSheet);
}

bool CreateNameLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("name_input_btn", lumen::Button, name_input_btn_);
    return true;
}

lumen::SEL_Control CreateNameLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_done_click", CreateNameLayer::on_done_click);
    LAYOUT_HANDLER("on_rand_name_click", CreateNameLayer::on_rand_name_click);
    LAYOUT_HANDLER("on_open_name_input_click", CreateNameLayer::on_open_name_input_click);
    return nullptr;
}

void CreateNameLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The box becomes a child of the button's parent, so without a button or a parent name_box_
    // stays null.
    if (!name_input_btn_ || name_input_btn_->parent() == nullptr) return;
    // The box takes the button's place: its size and position, in its parent.
    name_box_ =
        lumen::EditBox::create(name_input_btn_->preferredSize(), lumen::NinePatch::createWithFrameName(kBoxFrame));
    name_box_->setPosition(name_input_btn_->position());
    name_input_btn_->parent()->addChild(name_box_.get());
    name_box_->setText(LoadConfig::loadNameRoll());
}

void CreateNameLayer::theOpen() {
    setVisible(true);
    runTimeline("open");
}

void CreateNameLayer::on_rand_name_click(lumen::Ref*, unsigned) {
    if (name_box_) name_box_->setText(LoadConfig::loadNameRoll());
}

void CreateNameLayer::on_done_click(lumen::Ref*, unsigned) {
    if (!name_box_) return;
    lumen::Engine::current()->notifications().post(CREATE_NAME_DONE, lumen::String::create(name_box_->text()));
}

// The box itself takes the touch that would open the keyboard.
void CreateNameLayer::on_open_name_input_click(lumen::Ref*, unsigned) {}
