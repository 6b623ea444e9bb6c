/*
 * Runs the HUD from layout to award. Once the layout has bound its members, the anger bar and the
 * skill glow are built on them. New anger values move the bar, and a press of the skill button at
 * full anger posts Battle_Skill_Start for the page to act on. An award changes the label texts at
 * once, sends icons flying after them and posts Battle_Reward_Anmi_Over when its time is up. Any
 * of these parts may be missing, so each use tests its pointer first.
 */
#include "WarScene/BattleTools.h"

#include <cstdlib>

#include "AnimationNode.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "Util/NodexUtil.h"
#include "Util/VisibleRect.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ProgressTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Engine.h"

bool BattleTools::init() {
    if (!lumen::Layer::init()) return false;
    // Without an engine both flags stay false, and the destructor then unloads nothing. Each sheet
    // has its own flag, so a failed load is not matched by an unload.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        sheet_loaded_ = engine->frames().loadSheet(kSheet);
        battle_sheet_loaded_ = engine->frames().loadSheet(kBattleSheet);
    }
    return true;
}

BattleTools::~BattleTools() {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    if (sheet_loaded_) engine->frames().unloadSheet(kSheet);
    if (battle_sheet_loaded_) engine->frames().unloadSheet(kBattleSheet);
}

// Both builders attach to nodes that assignMember stored, so they can run only after the layout
// has been read.
void BattleTools::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    buildAngerBar();
    buildSkillGlow();
}

void BattleTools::buildAngerBar() {
    if (!ang_sprite_) return;
    lumen::Sprite* fill = lumen::Sprite::createWithFrameName(kAngerFrame);
    anger_bar_ = lumen::ProgressBar::create(fill);
    if (!anger_bar_) return;  // the frame is missing (logged)
    anger_bar_->setType(lumen::ProgressBar::Type::Bar);
    // The midpoint's y of 0 pins the bottom edge, and the change rate's x of 0 keeps the full
    // width, so only the height follows the percentage.
    anger_bar_->setMidpoint(lumen::Point(0, 0));
    anger_bar_->setChangeRate(lumen::Point(0, 1));  // fills upwards
    const lumen::Size frame = ang_sprite_->contentSize();
    anger_bar_->setPosition(lumen::Point(frame.width / 2, frame.height / 2));
    anger_bar_->setPercent(0);
    ang_sprite_->addChild(anger_bar_.get());
}

void BattleTools::buildSkillGlow() {
    // The glow becomes a sibling of the button, because it copies the button's position and needs
    // the same parent for the two to coincide.
    if (!union_skill_btn_ || union_skill_btn_->parent() == nullptr) return;
    skill_glow_ = AnimationNode::createCCBNodeAndAnmitionmanage("AnimationNode", "AnimationNode");
    if (!skill_glow_) return;  // its layout could not be read (logged)
    skill_glow_->setVisible(false);
    skill_glow_->setPosition(union_skill_btn_->position());
    union_skill_btn_->parent()->addChild(skill_glow_.get());
}

void BattleTools::onEnter() {
    LayoutNode::onEnter();
    ActionManage::shareManager()->register_target_action_battle_launch_skill(
        this, sinvocation_selector(BattleTools::use_union_skill_callback));
}

void BattleTools::onExit() {
    // Every manager that exists forgets the HUD (none is built for it).
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

void BattleTools::to_progress_value(float value) {
    // The glow shows at once while the bar still climbs. Going from 60 to 100, the bar stands near
    // 80 halfway through, and a press at that moment is still refused by on_battle_union_skill. A
    // lower value does not hide the glow.
    if (value >= kFullAnger && skill_glow_) skill_glow_->setVisible(true);
    if (anger_bar_) anger_bar_->runAction(lumen::ProgressFromTo::create(kAngerSeconds, anger_bar_->percent(), value));
}

void BattleTools::add_reward_animation(int gold, int stone, int, int) {
    add_gold_label(gold);
    add_stone_label(stone);
    // The sequence runs even when gold and stone are both 0, so whoever waits for the notification
    // still gets it.
    runAction(
        lumen::Sequence::create({lumen::DelayTime::create(kRewardSeconds),
                                 lumen::CallFunc::create(this, callfunc_selector(BattleTools::reward_animation_end))}));
}

void BattleTools::reward_animation_end() {
    lumen::Engine::current()->notifications().post(Battle_Reward_Anmi_Over, this);
}

void BattleTools::add_gold_label(int n) {
    addToTotal(gold_label_.get(), n, kGoldIcon, lumen::Point(kGoldTargetX, kTargetY));
}

void BattleTools::add_stone_label(int n) {
    addToTotal(exp_label_.get(), n, kStoneIcon, lumen::Point(kStoneTargetX, kTargetY));
}

// The label's text is the stored total: "120" with n = 30 becomes "150" before the icon has moved.
// A text that is not a number counts as 0. With n = 0 nothing changes and nothing flies.
void BattleTools::addToTotal(lumen::Label* label, int n, const char* icon, lumen::Point target) {
    if (n == 0) return;
    if (label != nullptr) label->setString(NodexUtil::intValueToString(std::atoi(label->getString().c_str()) + n));
    lumen::Sprite* flying = lumen::Sprite::createWithFrameName(icon);
    if (flying == nullptr) return;  // the frame is missing (logged)
    // Shares become a position here: on a visible size of 960 by 640, the gold target of 0.8 and
    // 0.97 is (768, 620.8).
    const lumen::Size visible = VisibleRect::getVisibleRect().size;
    flying->setPosition(VisibleRect::center());
    addChild(flying);
    flying->runAction(lumen::Sequence::create(
        {lumen::MoveTo::create(kFlySeconds, lumen::Point(target.x * visible.width, target.y * visible.height)),
         lumen::RemoveSelf::create()}));
}

void BattleTools::on_battle_union_skill(lumen::Ref*, unsigned) {
    // The bar's displayed percentage is the gate, not the last value asked for.
    if (!anger_bar_ || anger_bar_->percent() < kFullAnger) return;
    if (skill_glow_) skill_glow_->setVisible(false);
    lumen::Engine::current()->notifications().post(Battle_Skill_Start, this);
}

void BattleTools::use_union_skill_callback(lumen::Ref*, lumen::Ref*) {
    if (skill_glow_) skill_glow_->setVisible(false);
}

bool BattleTools::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("ang_sprite", lumen::Sprite, ang_sprite_);
    LAYOUT_MEMBER("card_count_label", lumen::Label, card_count_label_);
    LAYOUT_MEMBER("item_count_label", lumen::Label, item_count_label_);
    LAYOUT_MEMBER("exp_label", lumen::Label, exp_label_);
    LAYOUT_MEMBER("gold_label", lumen::Label, gold_label_);
    LAYOUT_MEMBER("union_skill_btn", lumen::Button, union_skill_btn_);
    return true;
}

lumen::SEL_Control BattleTools::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_battle_union_skill", BattleTools::on_battle_union_skill);
    return nullptr;
}
