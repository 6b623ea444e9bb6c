#include "GameScene/CenterLayer/NewInstanceSectionLayer.h"

#include <algorithm>

#include "ControllScene/GuideTags.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "GameScene/CenterLayer/BattleSceneCCBILayer.h"
#include "GameScene/CenterLayer/InstanceNodeLayer.h"
#include "GameScene/CenterLayer/NewInstanceLayer.h"
#include "GameScene/CenterLayer/ShopStaminaLayer.h"
#include "GameScene/DropShowViewLayer.h"
#include "Logic/BattleCopyLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/role_pObject.h"
#include "Util/NodexUtil.h"
#include "Util/TextFormat.h"
#include "Util/VisibleRect.h"
#include "engine/base/Guard.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kOfMaximum = "%d/%d";
// The value labels stand above their bars.
constexpr int kLabelZ = 1;
// The map scrolls half as far as the point it shows stands high.
constexpr float kFocusShare = 0.5f;

const ObservedNotification kObserved[] = {
    {BATTLE_COPY_NODE_NOTIFICATION, notification_selector(NewInstanceSectionLayer::select_battle_copy_node)},
    {SHOPLOGIC_ADD_STAMINA_NOTIFICATION, notification_selector(NewInstanceSectionLayer::updata)},
    {BATTLE_TEN_CALLBACK, notification_selector(NewInstanceSectionLayer::battle_ten_count_callback)},
};

// A bar in place of a layout sprite: the sprite leaves its parent and the
// bar, drawn with it, takes its place, filling from the left.
lumen::ProgressBar* barInPlaceOf(lumen::Sprite* sprite) {
    if (sprite == nullptr || sprite->parent() == nullptr) return nullptr;
    lumen::Node* parent = sprite->parent();
    const lumen::Point at = sprite->position();
    sprite->detach(true);
    lumen::ProgressBar* bar = lumen::ProgressBar::create(sprite);
    if (bar == nullptr) return nullptr;
    bar->setType(lumen::ProgressBar::Type::Bar);
    bar->setMidpoint(lumen::Point(0, 0));
    bar->setChangeRate(lumen::Point(1, 0));
    bar->setPosition(at);
    parent->addChild(bar);
    return bar;
}

void raise(lumen::Node* node, int z) {
    if (node != nullptr && node->parent() != nullptr) node->parent()->setChildZ(node, z);
}

void show(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

// A value as a share of its level's maximum, in percent, not clamped; 0
// when the level row is missing or gives no maximum.
float percentOf(int value, int maximum) {
    if (maximum == 0) return 0;
    return static_cast<float>(static_cast<double>(value) / maximum * 100.0);
}

void setPercent(lumen::ProgressBar* bar, float percent) {
    if (bar != nullptr) bar->setPercent(percent);
}

}  // namespace

NewInstanceSectionLayer::~NewInstanceSectionLayer() = default;

// --- the layout

void NewInstanceSectionLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (title_sprite_ && title_sprite_->parent() == this) setChildZ(title_sprite_.get(), kTitleZ);
    raise(exp_ttf_.get(), kLabelZ);
    raise(acivity_ttf_.get(), kLabelZ);
    exp_bar_ = barInPlaceOf(exp_sprite_.get());
    acivity_bar_ = barInPlaceOf(acivity_sprite_.get());
}

bool NewInstanceSectionLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("title_sprite", lumen::Sprite, title_sprite_);
    LAYOUT_MEMBER("exp_sprite", lumen::Sprite, exp_sprite_);
    LAYOUT_MEMBER("level_ttf", lumen::Label, level_ttf_);
    LAYOUT_MEMBER("acivity_sprite", lumen::Sprite, acivity_sprite_);
    LAYOUT_MEMBER("exp_ttf", lumen::Label, exp_ttf_);
    LAYOUT_MEMBER("acivity_ttf", lumen::Label, acivity_ttf_);
    return true;
}

lumen::SEL_Control NewInstanceSectionLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_back_click", NewInstanceSectionLayer::on_back_click);
    return nullptr;
}

// --- the stage

void NewInstanceSectionLayer::onEnter() {
    LayoutNode::onEnter();
    observeAll(this, kObserved);
    upload_value();
}

void NewInstanceSectionLayer::onExit() {
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}

// --- the map

void NewInstanceSectionLayer::upload_scene_filename(const std::string& file) {
    scene_file_ = file;
    BattleSceneCCBILayer* map = BattleSceneCCBILayer::createCCBNodeAndAnmitionmanage(file, "BattleSceneCCBILayer");
    if (map == nullptr) return;  // the chapter's map could not be read (logged)
    addChild(map, kMapZ, kMapTag);
    BattleCopyLogic::share()->query_battle_copy_section_log_list(chapter_id_);
}

BattleSceneCCBILayer* NewInstanceSectionLayer::mapLayer() const {
    return dynamic_cast<BattleSceneCCBILayer*>(childByTag(kMapTag));
}

float NewInstanceSectionLayer::lowestMapY() const {
    const BattleSceneCCBILayer* map = mapLayer();
    const float hight = map != nullptr ? static_cast<float>(map->get_map_hight()) : 0;
    return VisibleRect::getVisibleRect().size.height - hight;
}

void NewInstanceSectionLayer::upload_point(lumen::Point point) {
    BattleSceneCCBILayer* map = mapLayer();
    if (map == nullptr) return;
    map->setPosition(lumen::Point(0, std::max(lowestMapY(), std::min(0.0f, -point.y * kFocusShare))));
}

void NewInstanceSectionLayer::onTouchMoved(lumen::Touch* touch) {
    BattleSceneCCBILayer* map = mapLayer();
    if (map == nullptr || touch == nullptr) return;
    // Raised to the lowest place first, then lowered to 0: a map shorter
    // than the window stays at 0 once dragged.
    const float y = std::min(0.0f, std::max(lowestMapY(), map->position().y + touch->delta().y));
    map->setPosition(lumen::Point(map->position().x, y));
}

// --- the role's values

void NewInstanceSectionLayer::upload_value() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    if (role == nullptr) return;
    const role_expObject* row = role->get_exp_config();
    const int upgrade_exp = row != nullptr ? row->getrole_exp_upgrade_exp() : 0;
    const int max_stamina = row != nullptr ? row->getrole_exp_max_stamina() : 0;
    show(level_ttf_.get(), NodexUtil::intValueToString(role->get_level()));
    show(exp_ttf_.get(), TextFormat::fill(kOfMaximum, {role->get_exp(), upgrade_exp}));
    setPercent(exp_bar_.get(), percentOf(role->get_exp(), upgrade_exp));
    show(acivity_ttf_.get(), TextFormat::fill(kOfMaximum, {role->get_stamina(), max_stamina}));
    setPercent(acivity_bar_.get(), percentOf(role->get_stamina(), max_stamina));
}

void NewInstanceSectionLayer::updata(lumen::Ref*) { upload_value(); }

// --- the buttons and the markers

void NewInstanceSectionLayer::on_back_click(lumen::Ref*, unsigned) {
    // A section-log reply that arrives while the page slides out must not
    // reach its map.
    if (BattleSceneCCBILayer* map = mapLayer()) map->removeObserver();
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    NewInstanceLayer* list = NewInstanceLayer::createCCBNodeAndAnmitionmanage("NewInstanceLayer", "NewInstanceLayer");
    if (list == nullptr) return;  // its layout could not be read (logged)
    game->replayerLayer(list, GameLayer::kHomeZ);
}

void NewInstanceSectionLayer::select_battle_copy_node(lumen::Ref* object) {
    auto* marker = dynamic_cast<BattleCopyNode*>(object);
    LM_GUARD(marker != nullptr);
    battle_copy_section_log_pObject* log = marker->get_battle_copy_section_log_object();
    battle_copy_sectionObject* section = log != nullptr ? log->get_section_config() : nullptr;
    if (section == nullptr) {
        lumen::logError("a marker of no section row was touched");
        return;
    }
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    const int stamina = role != nullptr ? role->get_stamina() : 0;
    if (stamina < section->getbattle_copy_section_cost_stamina()) {
        GameLayer* game = GameLayer::shareScene();
        LM_GUARD(game != nullptr);
        ShopStaminaLayer* shop =
            ShopStaminaLayer::createCCBNodeAndAnmitionmanage("ShopStaminaLayer", "ShopStaminaLayer");
        if (shop != nullptr) game->addChild(shop, kPopupZ);
        return;
    }
    InstanceNodeLayer* popup =
        InstanceNodeLayer::createCCBNodeAndAnmitionmanage("InstanceNodeLayer", "InstanceNodeLayer");
    if (popup == nullptr) return;  // its layout could not be read (logged)
    popup->setTag(kGuideTargetTag);
    popup->set_section_id(section->getbattle_copy_section_id());
    popup->setCompleteLevel(log->get_passed_difficulty_type());
    addChild(popup, kPopupZ);
}

void NewInstanceSectionLayer::battle_ten_count_callback(lumen::Ref* drops) {
    // The sweep's change set has already reached the role: the labels
    // follow whether or not there is a list to show.
    if (auto* list = dynamic_cast<lumen::Array*>(drops)) DropShowViewLayer::showOnGameLayer(list);
    upload_value();
}
