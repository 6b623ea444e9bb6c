/*
 * Runs the world boss page, from the wait before a fight through attacks, cool-down and the
 * display of everyone's hits. Entering the page registers for the logic's notifications and asks
 * for the boss list; upload picks one boss and shows either the waiting or the fighting half, each
 * with its own timers. An attack's result updates the figures, queues floating labels and starts
 * the cool-down. Once that is over, either the attack button comes back or, in automatic mode, the
 * next attack is sent. One periodic timer empties both the label queue and the battle server's
 * list of hits.
 */
#include "GameScene/CenterLayer/WorldBoss/WorldBossLayer.h"

#include <cmath>

#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossRankLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/WorldBossLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "PoCpp/world_boss_rank_object.h"
#include "Util/NodexUtil.h"
#include "Util/TimeUtil.h"
#include "Util/VisibleRect.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/platform/Random.h"

namespace {

// onEnter and onExit both use this table, so what is registered is also what is taken off again; a
// new callback needs only a row here.
const ObservedNotification kObserved[] = {
    {WORLD_BOSS_INFO_CALLBACK, notification_selector(WorldBossLayer::upload)},
    {WORLD_BOSS_ROLE_COUNT_CALLBACK, notification_selector(WorldBossLayer::uploadRoleCount)},
    {WORLD_BOSS_ROLE_RANK_CALLBACK, notification_selector(WorldBossLayer::uploadRoleInfo)},
    {WORLD_BOSS_CD_CALLBACK, notification_selector(WorldBossLayer::uploadCD)},
    {WORLD_BOSS_RESET_CD_CALLBACK, notification_selector(WorldBossLayer::resetCD)},
    {WORLD_BOSS_AUTO_FIGHT_CALLBACK, notification_selector(WorldBossLayer::autoFightResult)},
};

constexpr const char* kHomeFile = "HomePageLayer";
constexpr const char* kRankFile = "WorldBossRankLayer";
constexpr const char* kRewardFile = "WorldBossReward";

// What the labels show before the fight's figures are known.
constexpr const char* kNoCount = "- -";
constexpr const char* kNoTime = "- -:- -:- -";

// The keys of an attack's result.
constexpr const char* kGold = "gold";
constexpr const char* kStone = "stone";
constexpr const char* kDamage = "damage";
constexpr const char* kLifeLeft = "hp";
constexpr const char* kRank = "rank";
// The spelling is part of the key and has to match the result's dictionary.
constexpr const char* kTotalDamage = "totle_damage";
constexpr const char* kNewCoolDown = "new_time";

constexpr lumen::Color3B kRed(255, 0, 0);
constexpr lumen::Color3B kGreen(0, 255, 0);
constexpr lumen::Color3B kHitterColour(255, 125, 0);

WorldBossLogic* bossLogic() { return WorldBossLogic::share(); }

// Layout nodes that were never assigned are null; this helper and the two below skip them, so
// callers need no check of their own.
void setText(lumen::Label* label, const std::string& text) {
    if (label != nullptr) label->setString(text);
}

void setShown(lumen::Node* node, bool shown) {
    if (node != nullptr) node->setVisible(shown);
}

void setEnabled(lumen::Button* button, bool enabled) {
    if (button != nullptr) button->setEnabled(enabled);
}

// The integer a result holds under `key`; false when it holds none (or a
// value of another kind), so that nothing is read from it.
bool intOf(lumen::Dictionary* values, const char* key, int& out) {
    auto* boxed = lumen::as<lumen::Integer>(values->get(key));
    if (boxed == nullptr) return false;
    out = boxed->value();
    return true;
}

// Works in double because dividing two ints would give 0 for any life below the total: 250 left of
// 1000 gives 25.
float lifePercent(int total, int left) {
    return static_cast<float>(static_cast<double>(left) / static_cast<double>(total) * 100.0);
}

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

WorldBossLayer::~WorldBossLayer() = default;

bool WorldBossLayer::init() {
    if (!BanPenetrateTouchLayer::init()) return false;
    // The queue is used later without a null check, so it has to exist before the first result or
    // timer arrives.
    set_auto_fight_result(lumen::Array::create());
    set_battle_server(BattleServer::create());
    return true;
}

// Index of the boss to show: the first one open for fighting, else the one that starts earliest.
// With none open and starts of 500, 300 and 300 it returns 1, as the strict comparison keeps the
// first of equals. An empty list also gives 0, so the caller must rule that out before indexing.
size_t WorldBossLayer::chooseBoss(const std::vector<world_boss_object*>& bosses) {
    size_t chosen = 0;
    int earliest = bosses.empty() ? 0 : bosses[0]->get_start_time();
    for (size_t i = 0; i < bosses.size(); ++i) {
        if (bosses[i]->get_status() == kFightOpen) return i;
        if (bosses[i]->get_start_time() < earliest) {
            chosen = i;
            earliest = bosses[i]->get_start_time();
        }
    }
    return chosen;
}

void WorldBossLayer::upload(lumen::Ref* object) {
    auto* list = lumen::as<lumen::Array>(object);
    if (list == nullptr) return;
    std::vector<world_boss_object*> bosses;
    for (lumen::Ref* item : *list) {
        // Entries of another type are skipped, so the index from chooseBoss fits this vector and
        // not the received list.
        if (auto* boss = lumen::as<world_boss_object>(item)) bosses.push_back(boss);
    }
    // An empty list leaves the page, its boss and its timers as they were.
    if (bosses.empty()) return;
    world_boss_object* boss = bosses[chooseBoss(bosses)];
    set_world_boss_obj(boss);
    // Set before the branches below, because showFightOpen sends its requests with boss_id_.
    boss_id_ = boss->get_id();
    status_ = boss->get_status();
    if (status_ == kFightOpen) {
        showFightOpen(*boss);
    } else {
        showWaiting(*boss);
    }
    boss_total_life_ = bossLogic()->getBossHP(boss_id_);
    setText(m_pTotleHP_.get(), std::to_string(boss->get_boss_life()));
    // Raised to z 1 within its parent, so that siblings at a lower z cannot cover the figure.
    if (m_pTotleHP_ && m_pTotleHP_->parent() != nullptr) m_pTotleHP_->parent()->setChildZ(m_pTotleHP_.get(), 1);
    updata_boss_left_hp(boss_total_life_, boss->get_boss_life());
    setText(m_pLastKillLabel_.get(), boss->get_last_kill_name());
}

void WorldBossLayer::showFightOpen(world_boss_object& boss) {
    setShown(m_pBeginNode_.get(), true);
    setShown(m_pRealdyNode_.get(), false);
    // Never below zero: an end time of 5000 at time 1400 leaves 3600, and an end already past
    // leaves 0.
    count_down_ = std::max(0, boss.get_end_time() - TimeUtil::get_system_tick_m());
    setText(m_pLeftTime_.get(), NodexUtil::timeToStringHour(count_down_));
    setText(m_pPeopleCount_.get(), kNoCount);
    setText(m_pCostLabel_.get(), std::to_string(kResetCost));
    // waitTimer and battleTimer both lower count_down_, so only one may run; together they would
    // take off two per tick.
    unschedule(timer_selector(WorldBossLayer::waitTimer));
    // Scheduling again keeps the one timer of each selector.
    schedule(timer_selector(WorldBossLayer::battleTimer), kTick);
    // Asked once at the start, then repeated by battleQuery.
    bossLogic()->action_world_boss_role_count(boss_id_);
    schedule(timer_selector(WorldBossLayer::battleQuery), kRoleCountPeriod);
    bossLogic()->action_world_boss_role_rank(boss_id_);
    // The same request that battleCD makes when its count ends; it brings the cool-down up to date
    // for a player who enters in the middle of one.
    bossLogic()->action_world_boss_buff();
}

void WorldBossLayer::showWaiting(world_boss_object& boss) {
    setShown(m_pBeginNode_.get(), false);
    setShown(m_pRealdyNode_.get(), true);
    setText(m_pLeftTime_.get(), kNoTime);
    setText(m_pPeopleCount_.get(), kNoCount);
    count_down_ = std::max(0, boss.get_start_time() - TimeUtil::get_system_tick_m());
    setText(m_pTimerLabel_.get(), NodexUtil::timeToStringHour(count_down_));
    // The reverse of showFightOpen: the fight's clock and its head count query stop before the
    // waiting clock starts.
    unschedule(timer_selector(WorldBossLayer::battleTimer));
    unschedule(timer_selector(WorldBossLayer::battleQuery));
    schedule(timer_selector(WorldBossLayer::waitTimer), kTick);
}

// The first call turns the layout's life sprite into a progress bar; later calls find the bar and
// only set its percentage.
void WorldBossLayer::updata_boss_left_hp(int total, int left) {
    const float percent = lifePercent(total, left);
    if (life_bar_) {
        life_bar_->setPercent(percent);
        return;
    }
    if (!m_pHPSprite_ || m_pHPSprite_->parent() == nullptr) return;
    // Parent and position are read before the sprite is detached, since the bar has to take the
    // same place under the same parent.
    lumen::Node* parent = m_pHPSprite_->parent();
    const lumen::Point at = m_pHPSprite_->position();
    // The member reference keeps the sprite alive once its parent has let it go, so the bar can be
    // made from it.
    m_pHPSprite_->detach(true);
    life_bar_ = lumen::ProgressBar::create(m_pHPSprite_.get());
    life_bar_->setPosition(at);
    life_bar_->setType(lumen::ProgressBar::Type::Bar);
    life_bar_->setMidpoint(lumen::Point(0, 0));
    // With no y part in the rate, the bar changes in width only.
    life_bar_->setChangeRate(lumen::Point(1, 0));
    life_bar_->setPercent(percent);
    parent->addChild(life_bar_.get());
}

// One tick of whichever clock is running; the two timers differ only in the label. At 0 it asks
// for the boss list, whose answer switches the page to its other half. The count stays at 0, and
// each further tick asks again, until upload sets a new one.
void WorldBossLayer::tickCountDown(lumen::Label* label) {
    count_down_ = std::max(0, count_down_ - 1);
    setText(label, NodexUtil::timeToStringHour(count_down_));
    if (count_down_ == 0) bossLogic()->action_world_boss();
}

void WorldBossLayer::waitTimer(float) { tickCountDown(m_pTimerLabel_.get()); }

void WorldBossLayer::battleTimer(float) { tickCountDown(m_pLeftTime_.get()); }

void WorldBossLayer::battleQuery(float) { bossLogic()->action_world_boss_role_count(boss_id_); }

void WorldBossLayer::uploadRoleCount(lumen::Ref* object) {
    if (auto* count = lumen::as<lumen::Integer>(object)) setText(m_pPeopleCount_.get(), std::to_string(count->value()));
}

void WorldBossLayer::uploadRoleInfo(lumen::Ref* object) {
    // An object of another type, or none, is shown as rank 0 and damage 0, whereas uploadRoleCount
    // leaves its label alone in that case.
    auto* rank = lumen::as<world_boss_rank_object>(object);
    setText(m_pDemageRankLabel_.get(), std::to_string(rank != nullptr ? rank->get_damage_rank() : 0));
    setText(m_pCurDemegeLabel_.get(), std::to_string(rank != nullptr ? rank->get_total_damage() : 0));
}

void WorldBossLayer::on_auto_battle_click(lumen::Ref*, unsigned) {
    automatic_ = !automatic_;
    // The mark flips its own visibility and is not set from automatic_, so the two agree only if
    // the layout starts the mark in step with the flag.
    if (m_pAutoSprite_) m_pAutoSprite_->setVisible(!m_pAutoSprite_->visible());
    if (automatic_) {
        setEnabled(m_pAttackBtn_.get(), false);
    } else if (cool_down_ == 0) {
        setEnabled(m_pAttackBtn_.get(), true);
    }
    // With no cool-down running, the first automatic attack goes out at once. Otherwise
    // coolDownOver sends it.
    if (cool_down_ == 0 && automatic_) bossLogic()->action_world_boss_auto_fight(boss_id_);
}

// Reached both from the cool-down callback and from an attack's own result. Attack is blocked and
// reset is offered for as long as the count runs.
void WorldBossLayer::startCoolDown(int seconds) {
    cool_down_ = seconds;
    setEnabled(m_pAttackBtn_.get(), false);
    setEnabled(m_pResetBtn_.get(), true);
    setShown(m_pResetCDNode_.get(), true);
    setText(m_pResetLabel_.get(), std::to_string(seconds));
    schedule(timer_selector(WorldBossLayer::battleCD), kTick);
}

// Closes the automatic loop: the attack's result starts a cool-down, its end brings the flow back
// here, and the next attack is sent.
void WorldBossLayer::coolDownOver() {
    if (automatic_) {
        bossLogic()->action_world_boss_auto_fight(boss_id_);
    } else {
        setEnabled(m_pAttackBtn_.get(), true);
    }
}

void WorldBossLayer::uploadCD(lumen::Ref* object) {
    auto* seconds = lumen::as<lumen::Integer>(object);
    // A missing value and 0 both mean that no cool-down is left.
    if (seconds != nullptr && seconds->value() != 0) {
        startCoolDown(seconds->value());
        return;
    }
    setEnabled(m_pResetBtn_.get(), false);
    setShown(m_pResetCDNode_.get(), false);
    coolDownOver();
    // In automatic mode the player's own attack button stays off, even between attacks.
    if (automatic_) setEnabled(m_pAttackBtn_.get(), false);
}

void WorldBossLayer::battleCD(float) {
    cool_down_ = std::max(0, cool_down_ - 1);
    setText(m_pResetLabel_.get(), std::to_string(cool_down_));
    if (cool_down_ > 0) return;
    // Stopped at 0, as each further tick would send the request again. The end is not acted on
    // here: uploadCD decides from the answer, which may carry more time.
    unschedule(timer_selector(WorldBossLayer::battleCD));
    bossLogic()->action_world_boss_buff();
}

// The count-down keeps running unseen: at its end the cool-down is asked
// again.
void WorldBossLayer::resetCD(lumen::Ref*) {
    setText(m_pResetLabel_.get(), "0");
    setShown(m_pResetCDNode_.get(), false);
    setEnabled(m_pResetBtn_.get(), false);
    // Acts at once, without waiting for the hidden count: in automatic mode the next attack leaves
    // now.
    coolDownOver();
}

// Only stores the label; showAutoFightResult takes out one per period, so the lines of one result
// rise one after another and not on top of each other.
void WorldBossLayer::queueResult(const std::string& content, lumen::Color3B colour) {
    lumen::Label* label = lumen::Label::create(content, kFont, kResultFontSize);
    label->setColor(colour);
    auto_fight_result_->append(label);
}

// A result without one of its figures shows no label for it and leaves
// what the page shows of it as it was.
void WorldBossLayer::autoFightResult(lumen::Ref* object) {
    auto* values = lumen::as<lumen::Dictionary>(object);
    if (values == nullptr) return;
    // Shared by all the reads below. Each use stands behind its own successful intOf, so a figure
    // left from the previous key is not shown.
    int value = 0;
    if (intOf(values, kLifeLeft, value)) {
        setText(m_pTotleHP_.get(), std::to_string(value));
        if (life_bar_) life_bar_->setPercent(lifePercent(bossLogic()->getBossHP(boss_id_), value));
    }
    // The order of these queueing lines is the order on screen: damage, then gold, then stone. A
    // damage of 1200 reads "-1200" in red.
    if (intOf(values, kDamage, value)) queueResult("-" + std::to_string(value), kRed);
    if (intOf(values, kRank, value)) setText(m_pDemageRankLabel_.get(), std::to_string(value));
    if (intOf(values, kTotalDamage, value)) setText(m_pCurDemegeLabel_.get(), std::to_string(value));
    if (intOf(values, kGold, value)) queueResult(text(kGoldText) + " +" + std::to_string(value), kGreen);
    if (intOf(values, kStone, value)) queueResult(text(kStoneText) + " +" + std::to_string(value), kGreen);
    // The result itself carries the next cool-down, which starts without another request.
    if (intOf(values, kNewCoolDown, value)) startCoolDown(value);
}

void WorldBossLayer::showAutoFightResult(float) {
    // Without the holder node the labels stay queued.
    if (!auto_fight_result_->empty() && m_pAutoFightResultNode_) {
        // Holds a reference of its own, since removing the label from the queue could otherwise
        // free it before it is added to the node.
        lumen::RefPtr<lumen::Label> label = lumen::as<lumen::Label>(auto_fight_result_->at(0));
        auto_fight_result_->removeAt(0);
        if (label) m_pAutoFightResultNode_->addChild(label.get());
        // Rising and fading run together, and only then does the label remove itself; without that
        // last step faded labels would pile up under the node.
        if (label)
            label->runAction(lumen::Sequence::create(
                {lumen::Spawn::create({lumen::MoveBy::create(kRiseSeconds, lumen::Point(0, kRise)),
                                       lumen::FadeOut::create(kRiseSeconds)}),
                 lumen::RemoveSelf::create()}));
    }
    // Called on every tick, even with no label queued, so other players' hits move on at the same
    // pace.
    showNextHit();
}

void WorldBossLayer::showNextHit() {
    lumen::Array* hits = battle_server_ ? battle_server_->get_world_boss_push_reuslt_list() : nullptr;
    if (hits == nullptr || hits->empty()) return;
    // Kept by a counted reference, as the list may hold the only other one. The hit leaves the
    // list before it is checked, so an unusable entry is dropped and cannot block those behind it.
    lumen::RefPtr<lumen::Ref> keep = hits->at(0);
    hits->removeAt(0);
    auto* hit = lumen::as<lumen::Dictionary>(keep.get());
    // Hits are drawn only when every lane was found; otherwise they are taken off the list and not
    // shown.
    if (hit == nullptr || lanes_.size() != kLanes) return;
    auto* name = lumen::as<lumen::String>(hit->get(BattleServer::kDamageName));
    int damage = 0;
    int left = 0;
    // Damage and remaining life are required, while a missing name only gives an empty one.
    if (!intOf(hit, BattleServer::kDamageAmount, damage) || !intOf(hit, BattleServer::kDamageHp, left)) return;

    lumen::Label* hitter = lumen::Label::create(name != nullptr ? name->text() : std::string(), kFont, kHitFontSize);
    hitter->setAnchor(lumen::Point(0, 0.5f));
    hitter->setColor(kHitterColour);
    lumen::Label* amount = lumen::Label::create(
        " " + text(kHitBeforeText) + std::to_string(damage) + text(kHitAfterText), kFont, kHitFontSize);
    amount->setColor(kRed);
    amount->setAnchor(lumen::Point(0, 0.5f));
    const lumen::Size size = hitter->contentSize();
    // Placed at the name's right edge and half its height. With its left-middle anchor the amount
    // follows straight on, and as a child it moves along with the name.
    amount->setPosition(size.width, size.height * 0.5f);
    hitter->addChild(amount);
    // The bar follows each hit shown, measured against the total life that upload stored.
    updata_boss_left_hp(boss_total_life_, left);

    // The remainder gives 0 to kLanes - 1, a valid index because the size of lanes_ was checked
    // above.
    const int lane = static_cast<int>(lumen::lrand48() % kLanes);
    lanes_[static_cast<size_t>(lane)]->addChild(hitter);
    const float width = std::trunc(size.width + amount->contentSize().width);
    // Moves left by the text's width plus the window's: a text 200 wide in a window of 960 travels
    // 1160, enough to cross it from the right edge and vanish completely on the left.
    const float travel = -(width + VisibleRect::getWinSize().width);
    hitter->runAction(lumen::Sequence::create(
        {lumen::MoveBy::create(kHitSeconds, lumen::Point(travel, 0)), lumen::RemoveSelf::create()}));
}

void WorldBossLayer::on_checkDemage_click(lumen::Ref*, unsigned) {
    WorldBossRankLayer* rank = WorldBossRankLayer::createCCBNodeAndAnmitionmanage(kRankFile, kRankFile);
    LM_GUARD(rank != nullptr);
    // Handed over before addChild, so the page knows its boss by the time it enters the stage.
    rank->setBossID(boss_id_);
    addChild(rank);
}

void WorldBossLayer::on_checkReward_click(lumen::Ref*, unsigned) {
    WorldBossReward* reward = WorldBossReward::createCCBNodeAndAnmitionmanage(kRewardFile, kRewardFile);
    LM_GUARD(reward != nullptr);
    // This is the boss that the last upload chose.
    reward->set_world_boss_obj(world_boss_obj_.get());
    addChild(reward);
}

void WorldBossLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(HomePageLayer::createCCBNodeAndAnmitionmanage(kHomeFile, kHomeFile), GameLayer::kHomeZ);
}

// Only sends the request; the page changes when resetCD is called.
void WorldBossLayer::on_reset_click(lumen::Ref*, unsigned) { bossLogic()->reset_by_diamond(); }

// The same request as in automatic mode, so a single attack also comes back through
// autoFightResult.
void WorldBossLayer::on_attack_click(lumen::Ref*, unsigned) { bossLogic()->action_world_boss_auto_fight(boss_id_); }

// The strings have to match the layout's node names letter for letter, including spellings such as
// "Totle" and "Realdy".
bool WorldBossLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pTotleHP", lumen::Label, m_pTotleHP_);
    LAYOUT_MEMBER("m_pLeftTime", lumen::Label, m_pLeftTime_);
    LAYOUT_MEMBER("m_pPeopleCount", lumen::Label, m_pPeopleCount_);
    LAYOUT_MEMBER("m_pDemageRankLabel", lumen::Label, m_pDemageRankLabel_);
    LAYOUT_MEMBER("m_pCurDemegeLabel", lumen::Label, m_pCurDemegeLabel_);
    LAYOUT_MEMBER("m_pResetLabel", lumen::Label, m_pResetLabel_);
    LAYOUT_MEMBER("m_pCostLabel", lumen::Label, m_pCostLabel_);
    LAYOUT_MEMBER("m_pLastKillLabel", lumen::Label, m_pLastKillLabel_);
    LAYOUT_MEMBER("m_pTimerLabel", lumen::Label, m_pTimerLabel_);
    LAYOUT_MEMBER("m_pRealdyNode", lumen::Node, m_pRealdyNode_);
    LAYOUT_MEMBER("m_pBeginNode", lumen::Node, m_pBeginNode_);
    LAYOUT_MEMBER("m_pResetCDNode", lumen::Node, m_pResetCDNode_);
    LAYOUT_MEMBER("m_pLabelNode", lumen::Node, m_pLabelNode_);
    LAYOUT_MEMBER("m_pAutoFightResultNode", lumen::Node, m_pAutoFightResultNode_);
    LAYOUT_MEMBER("m_pHPSprite", lumen::Sprite, m_pHPSprite_);
    LAYOUT_MEMBER("m_pAutoSprite", lumen::Sprite, m_pAutoSprite_);
    LAYOUT_MEMBER("m_pResetBtn", lumen::Button, m_pResetBtn_);
    LAYOUT_MEMBER("m_pAttackBtn", lumen::Button, m_pAttackBtn_);
    return true;
}

lumen::SEL_Control WorldBossLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_checkDemage_click", WorldBossLayer::on_checkDemage_click);
    LAYOUT_HANDLER("on_checkReward_click", WorldBossLayer::on_checkReward_click);
    LAYOUT_HANDLER("on_back_click", WorldBossLayer::on_back_click);
    LAYOUT_HANDLER("on_reset_click", WorldBossLayer::on_reset_click);
    LAYOUT_HANDLER("on_attack_click", WorldBossLayer::on_attack_click);
    LAYOUT_HANDLER("on_auto_battle_click", WorldBossLayer::on_auto_battle_click);
    return nullptr;
}

void WorldBossLayer::onEnter() {
    // Registered before any request goes out, so that no answer can arrive without its handler.
    observeAll(this, kObserved);
    LayoutNode::onEnter();
    // The page may enter more than once. Without clearing, the lanes would be added again and the
    // size would no longer equal kLanes, which stops the hits from being drawn.
    lanes_.clear();
    for (int tag = 1; tag <= kLanes && m_pLabelNode_; ++tag) {
        // Lanes carry the tags 1 to kLanes. A missing one leaves the list short, and showNextHit
        // then draws nothing.
        if (lumen::Node* lane = m_pLabelNode_->childByTag(tag)) lanes_.emplace_back(lane);
    }
    bossLogic()->action_world_boss();
    bossLogic()->enter_world_boss_layer(kEntering);
    schedule(timer_selector(WorldBossLayer::showAutoFightResult), kResultPeriod);
}

void WorldBossLayer::onExit() {
    stopObservingAll(this, kObserved);
    unschedule(timer_selector(WorldBossLayer::waitTimer));
    unschedule(timer_selector(WorldBossLayer::showAutoFightResult));
    // The counterpart of the call in onEnter, telling the logic that the page is no longer open.
    bossLogic()->enter_world_boss_layer(kLeaving);
    LayoutNode::onExit();
}
