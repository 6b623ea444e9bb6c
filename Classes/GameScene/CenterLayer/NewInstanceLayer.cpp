/*
 * Shows the chapter list of the chosen tab and leads back to the home page. Entering the page
 * observes the chapter-log notification, holds the sprite sheet and sends the query; the reply
 * lands in upload_value, which shows the story chapters. The tab buttons pass other lists of
 * BattleCopyLogic through the same show method, and fillListRow hands each element to a
 * NewInstanceCell. Leaving undoes what entering set up.
 */
#include "GameScene/CenterLayer/NewInstanceLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/NewInstanceCell.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "engine/core/Engine.h"

namespace {

const ObservedNotification kObserved[] = {
    {QUERY_BATTLE_COPY_CHATER_LOG_LIST_NOTIFICATION, notification_selector(NewInstanceLayer::upload_value)},
};

}  // namespace

NewInstanceLayer::~NewInstanceLayer() = default;

bool NewInstanceLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // Gives the list an empty array to work with until the first chapter logs arrive.
    setListArray(lumen::Array::create());
    return true;
}

lumen::Node* NewInstanceLayer::createListRow() {
    return NewInstanceCell::createCCBNodeAndAnmitionmanage(NewInstanceCell::kFile, NewInstanceCell::kFile);
}

void NewInstanceLayer::fillListRow(lumen::Node* node, lumen::Ref* element, size_t) {
    auto* row = dynamic_cast<NewInstanceCell*>(node);
    if (row == nullptr) return;
    // The log has to be set first, since upload_value draws from it. An element of another type is
    // expected to come out of the cast as null, and the row then draws nothing new.
    row->set_battle_copy_chapter_object(lumen::as<battle_copy_chapter_log_pObject>(element));
    row->upload_value();
}

// The array must be in place before the reload, which builds the rows from it.
void NewInstanceLayer::show(lumen::Array* chapters) {
    set_table_list(chapters);
    reloadList();
}

void NewInstanceLayer::upload_value(lumen::Ref*) { show(BattleCopyLogic::share()->get_battle_copy_chater_data_list()); }

void NewInstanceLayer::on_juqing_click(lumen::Ref*, unsigned) {
    show(BattleCopyLogic::share()->get_battle_copy_chater_data_list());
}

// The tabs send no query; they show what BattleCopyLogic holds at the moment of the touch.
void NewInstanceLayer::on_tiaozhan_click(lumen::Ref*, unsigned) {
    show(BattleCopyLogic::share()->get_battle_copy_chater_for_chanllge_list());
}

void NewInstanceLayer::on_huodong_click(lumen::Ref*, unsigned) {
    show(BattleCopyLogic::share()->get_battle_copy_chapter_for_activity_list());
}

void NewInstanceLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), kHomeZ);
}

bool NewInstanceLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control NewInstanceLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_juqing_click", NewInstanceLayer::on_juqing_click);
    LAYOUT_HANDLER("on_tiaozhan_click", NewInstanceLayer::on_tiaozhan_click);
    LAYOUT_HANDLER("on_huodong_click", NewInstanceLayer::on_huodong_click);
    LAYOUT_HANDLER("on_back_click", NewInstanceLayer::on_back_click);
    return nullptr;
}

void NewInstanceLayer::onEnter() {
    LayoutListScreen::onEnter();
    observeAll(this, kObserved);
    // Held once while the page is on the stage: another screen's own hold
    // of the sheet survives this page.
    if (!sheet_loaded_) sheet_loaded_ = lumen::Engine::current()->frames().loadSheet(kSheet);
    // Asked last, when the observer is registered and the sheet is loaded, so even an immediate
    // reply is heard and its rows find their chest frames.
    BattleCopyLogic::share()->query_battle_copy_chater_log_list();
}

void NewInstanceLayer::onExit() {
    // With no engine left there is no frame cache to give the sheet back to, so only the base
    // class's exit runs.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        stopObservingAll(this, kObserved);
        // Releases only a hold this page took itself. Clearing the flag lets the next onEnter load
        // the sheet again.
        if (sheet_loaded_) engine->frames().unloadSheet(kSheet);
        sheet_loaded_ = false;
    }
    LayoutListScreen::onExit();
}
