/*
 * Shows one run of the road to victory and sends the player's actions to RoadToVictoryLogic. The
 * buttons for reset, start and award only send a request; the labels, bar, buttons and portraits
 * change when a notification brings the run to roadToVictoryInfoCallback. The reset and award
 * callbacks draw no run figures of their own but query the run again, so one path refreshes the
 * page. Between reports only stage_ is kept, and the award popup works out its gold and stone from
 * it.
 */
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryLayer.h"

#include <vector>

#include "GameData/CardConfig.h"
#include "GameData/CoreData.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryRuleLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/DropShowViewLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/RoadToVictoryLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/road_to_victory_pObject.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/Array.h"

namespace {

// onEnter and onExit both walk this table, so a row added here is subscribed and released
// together.
const ObservedNotification kObserved[] = {
    {road_to_victory_info, notification_selector(RoadToVictoryLayer::roadToVictoryInfoCallback)},
    {road_to_victory_reset, notification_selector(RoadToVictoryLayer::roadToVictoryResetCallback)},
    {road_to_victory_award, notification_selector(RoadToVictoryLayer::roadToVictoryAwardCallback)},
};

constexpr const char* kHomeFile = "HomePageLayer";
constexpr const char* kTeamCardFile = "TeamCard";
constexpr const char* kRewardFile = "DropShowViewLayer";

void setNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(std::to_string(value));
}

void setShown(lumen::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

void setEnabled(lumen::Button* button, bool enabled) {
    if (button != nullptr) button->setEnabled(enabled);
}

}  // namespace

RoadToVictoryLayer::~RoadToVictoryLayer() = default;

// Without role data the level counts as 0, which leaves only the stage's part of the pay: stage 4
// then shows 120000 gold and 400 stone.
int RoadToVictoryLayer::roleLevel() {
    role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    return role != nullptr ? role->get_level() : 0;
}

void RoadToVictoryLayer::createBar() {
    // onEnter calls this on each entry, so an existing bar ends it; a second pass would find the
    // picture already taken out of its parent.
    if (life_bar_ || !m_pHp_ || m_pHp_->parent() == nullptr) return;
    lumen::Node* parent = m_pHp_->parent();
    const lumen::Point at = m_pHp_->position();
    // The parent and position are read before this, while the picture still hangs in the layout.
    // The m_pHp_ reference keeps the sprite alive between leaving its parent and becoming the
    // bar's picture.
    m_pHp_->detach(true);
    life_bar_ = lumen::ProgressBar::create(m_pHp_.get());
    life_bar_->setType(lumen::ProgressBar::Type::Bar);
    life_bar_->setMidpoint(lumen::Point(0, 0));
    // Only the width follows the percentage; with the midpoint at x 0 the left edge stays fixed
    // and the height stays full.
    life_bar_->setChangeRate(lumen::Point(1, 0));
    life_bar_->setPosition(at);
    parent->addChild(life_bar_.get());
    // The bar was added after the number and would cover it, so the number moves up to z 1.
    if (m_pHPLabel_ && m_pHPLabel_->parent() != nullptr) m_pHPLabel_->parent()->setChildZ(m_pHPLabel_.get(), 1);
}

void RoadToVictoryLayer::roadToVictoryInfoCallback(lumen::Ref* object) {
    auto* run = dynamic_cast<road_to_victory_pObject*>(object);
    // An object of another type leaves the whole page as it was.
    if (run == nullptr) return;
    const int life = run->get_hp_left();
    if (m_pHPLabel_) m_pHPLabel_->setString(std::to_string(life) + "/" + std::to_string(kFullLife));
    // The division runs in double, since whole numbers would give 0 for anything below full life:
    // 75000 of 150000 becomes 50 percent.
    if (life_bar_) life_bar_->setPercent(static_cast<float>(static_cast<double>(life) / kFullLife * 100.0));

    // Passes beyond the day's one (a count below 0) still leave a reset.
    const int left = 1 - run->get_last_day_pass_count();
    // No pass today gives 1 and an enabled reset button, one pass gives 0 and a disabled one.
    // showStage can still disable the button, so it has to run after this.
    setNumber(m_pLeftCountLabel_.get(), left);
    setEnabled(m_pResetBtn_.get(), left != 0);

    // Kept for roadToVictoryAwardCallback, which pays by this stage before a new report replaces
    // it.
    stage_ = run->get_top_level();
    if (m_pEnemyNameLabel_) m_pEnemyNameLabel_->setString(run->get_target_role_name());
    setNumber(m_pEnemyLVLabel_.get(), run->get_target_role_level());
    showStage(stage_, run->get_award_get_level(), roleLevel());
    showOpponentCards(*run);
}

// Three cases follow from the two stage numbers. Top 3 with award 3 taken is open and shows stage
// 4 to fight. Top 3 with award 2 waits: the award button replaces start and stage 3 stays shown.
// Top 15 with award 15 is over: start is visible but disabled, and stage 15 stays shown.
void RoadToVictoryLayer::showStage(int top, int awarded, int level) {
    const bool open = top < kLastStage && awarded >= top;
    const bool waiting = awarded < top;
    setShown(m_pComplete_.get(), !open);
    setShown(m_pNotComplete_.get(), open);
    setShown(m_pStartBtn_.get(), !waiting);
    setEnabled(m_pStartBtn_.get(), open);
    setShown(m_pAwardBtn_.get(), waiting);
    // An award waiting is taken before the run can be reset.
    if (waiting) setEnabled(m_pResetBtn_.get(), false);
    // The pay belongs to the stage shown: for a level 20 role with stage 3 cleared and its award
    // taken, stage 4 reads 140000 gold and 600 stone.
    const int shown = open ? top + 1 : top;
    setNumber(m_pGoldLabel_.get(), goldOf(shown, level));
    setNumber(m_pStoneLabel_.get(), stoneOf(shown, level));
    setNumber(m_pStageLabel_.get(), shown);
}

void RoadToVictoryLayer::showOpponentCards(const road_to_victory_pObject& run) {
    if (!m_pEnemyNode_) return;
    lumen::Node* enemies = m_pEnemyNode_.get();
    // Types and levels are matched by index: place 1 uses entry 0 of both. The level list may be
    // shorter, so it is checked separately before a level is read.
    const std::vector<int> types = run.get_all_card_type();
    const std::vector<int> levels = run.get_all_card_level();
    // An opponent without cards leaves the places as they were.
    if (types.empty()) return;
    const int count = static_cast<int>(types.size()) < kCardPlaces ? static_cast<int>(types.size()) : kCardPlaces;
    for (int place = 1; place <= count; ++place) {
        lumen::Node* slot = enemies->childByTag(place);
        if (slot == nullptr) continue;
        slot->setVisible(true);
        const int type = types[static_cast<size_t>(place - 1)];
        // A card unknown to the tables leaves the place's earlier portrait.
        if (CardConfig::shareConfig()->query_card_type_config_card_id(type) == nullptr) continue;
        // The old portrait goes before the new one is added, or repeated reports would stack
        // portraits under one tag. Place 2 uses tag 1002, clear of the place tags 1 to 5.
        enemies->removeByTag(place + kPortraitTag, true);
        TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage(kTeamCardFile, kTeamCardFile);
        if (portrait == nullptr) continue;
        portrait->setTag(place + kPortraitTag);
        // The portrait is a sibling of the place, not its child, so the place's position applies
        // to it unchanged.
        portrait->setPosition(slot->position());
        portrait->setAnchor(lumen::Point(0.5f, 0.5f));
        portrait->setScale(kPortraitScale);
        portrait->set_card_id(type);
        enemies->addChild(portrait);
        // The place is raised above its portrait, so that the level label inside it is not
        // covered.
        enemies->setChildZ(slot, 1);
        if (place <= static_cast<int>(levels.size())) {
            setNumber(dynamic_cast<lumen::Label*>(slot->childByTag(kPlaceLevelTag)),
                      levels[static_cast<size_t>(place - 1)]);
        }
    }
    // With three cards, places 4 and 5 are hidden and portraits 1004 and 1005 removed, which
    // clears what a larger earlier team left.
    for (int place = count + 1; place <= kCardPlaces; ++place) {
        setShown(enemies->childByTag(place), false);
        enemies->removeByTag(place + kPortraitTag, true);
    }
}

void RoadToVictoryLayer::roadToVictoryResetCallback(lumen::Ref*) {
    RoadToVictoryLogic::share()->query_road_to_victor();
}

void RoadToVictoryLayer::roadToVictoryAwardCallback(lumen::Ref* object) {
    if (auto* drops = dynamic_cast<lumen::Array*>(object)) {
        const int level = roleLevel();
        // Both entries go into the array that came with the notification, not into a copy. Gold
        // enters at 0 and stone at 1, which pushes the server's drops behind them. While an award
        // waits the page shows the pay of stage_ itself, so the popup uses the same stage.
        drops->insert(drop_objectObject::createWithGold(goldOf(stage_, level)), 0);
        drops->insert(drop_objectObject::createWithStone(stoneOf(stage_, level)), 1);
        DropShowViewLayer* popup = DropShowViewLayer::createCCBNodeAndAnmitionmanage(kRewardFile, kRewardFile);
        if (popup != nullptr) {
            popup->set_drop_object_list(drops);
            addChild(popup);
        }
    }
    // Asked for even when no drop array came, since only a new report takes the page out of the
    // waiting state.
    RoadToVictoryLogic::share()->query_road_to_victor();
}

void RoadToVictoryLayer::on_rule_click(lumen::Ref*, unsigned) {
    RoadToVictoryRuleLayer* rules = RoadToVictoryRuleLayer::createCCBNodeAndAnmitionmanage(
        RoadToVictoryRuleLayer::kFile, RoadToVictoryRuleLayer::kFile);
    LM_GUARD(rules != nullptr);
    addChild(rules, kRuleZ);
}

void RoadToVictoryLayer::on_reset_click(lumen::Ref*, unsigned) { RoadToVictoryLogic::share()->action_reset(); }

void RoadToVictoryLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

void RoadToVictoryLayer::on_edit_team_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    EditTeamLayer* editor = EditTeamLayer::createCCBNodeAndAnmitionmanage(EditTeamLayer::kFile, EditTeamLayer::kFile);
    LM_GUARD(editor != nullptr);
    // The editor hangs on the game layer, while the rules are a child of this page and leave the
    // stage with it.
    game->addChild(editor, kEditorZ);
}

void RoadToVictoryLayer::on_start_click(lumen::Ref*, unsigned) { RoadToVictoryLogic::share()->action_battle_start(); }

void RoadToVictoryLayer::on_award_click(lumen::Ref*, unsigned) { RoadToVictoryLogic::share()->action_award(); }

// The strings are the names used in the layout. A name the layout lacks leaves its field null,
// which is why the drawing code checks before use.
bool RoadToVictoryLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pHPLabel", lumen::Label, m_pHPLabel_);
    LAYOUT_MEMBER("m_pGoldLabel", lumen::Label, m_pGoldLabel_);
    LAYOUT_MEMBER("m_pStoneLabel", lumen::Label, m_pStoneLabel_);
    LAYOUT_MEMBER("m_pLeftCountLabel", lumen::Label, m_pLeftCountLabel_);
    LAYOUT_MEMBER("m_pStageLabel", lumen::Label, m_pStageLabel_);
    LAYOUT_MEMBER("m_pEnemyNameLabel", lumen::Label, m_pEnemyNameLabel_);
    LAYOUT_MEMBER("m_pEnemyLVLabel", lumen::Label, m_pEnemyLVLabel_);
    LAYOUT_MEMBER("m_pHp", lumen::Sprite, m_pHp_);
    LAYOUT_MEMBER("m_pNotComplete", lumen::Sprite, m_pNotComplete_);
    LAYOUT_MEMBER("m_pComplete", lumen::Sprite, m_pComplete_);
    LAYOUT_MEMBER("m_pEnemyNode", lumen::Sprite, m_pEnemyNode_);
    LAYOUT_MEMBER("m_pResetBtn", lumen::Button, m_pResetBtn_);
    LAYOUT_MEMBER("m_pStartBtn", lumen::Button, m_pStartBtn_);
    LAYOUT_MEMBER("m_pAwardBtn", lumen::Button, m_pAwardBtn_);
    return true;
}

lumen::SEL_Control RoadToVictoryLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_rule_click", RoadToVictoryLayer::on_rule_click);
    LAYOUT_HANDLER("on_reset_click", RoadToVictoryLayer::on_reset_click);
    LAYOUT_HANDLER("on_back_click", RoadToVictoryLayer::on_back_click);
    LAYOUT_HANDLER("on_edit_team_click", RoadToVictoryLayer::on_edit_team_click);
    LAYOUT_HANDLER("on_start_click", RoadToVictoryLayer::on_start_click);
    LAYOUT_HANDLER("on_award_click", RoadToVictoryLayer::on_award_click);
    return nullptr;
}

void RoadToVictoryLayer::onEnter() {
    observeAll(this, kObserved);
    LayoutNode::onEnter();
    // The bar has to exist before the run is asked for: roadToVictoryInfoCallback skips a missing
    // bar, and the life would stay undrawn until the next report.
    createBar();
    RoadToVictoryLogic::share()->query_road_to_victor();
}

void RoadToVictoryLayer::onExit() {
    // Ends what onEnter began, so entering again does not register the callbacks twice.
    stopObservingAll(this, kObserved);
    LayoutNode::onExit();
}
