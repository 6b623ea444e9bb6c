/*
 * Drives a battle card's picture, HP bar and timelines. Once the layout is loaded onNodeLoaded
 * builds the bar, and entering the stage copies the record into view and sets hp_, so the record
 * has to be set before that or upload_value called again. Afterwards the action methods start
 * timelines, and onTimelineDone decides what follows each.
 */
#include "WarScene/BattleCard.h"

#include <cstdio>

#include "NotificationNames.h"
#include "Util/NodexUtil.h"
#include "engine/actions/ProgressTo.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

bool BattleCard::init() {
    if (!lumen::Node::init()) return false;
    // Remembered so that the destructor unloads the sheet only if this card's load succeeded; a
    // failed load does not fail init.
    if (lumen::Engine* engine = lumen::Engine::current()) sheet_loaded_ = engine->frames().loadSheet(kSheet);
    return true;
}

BattleCard::~BattleCard() {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine != nullptr && sheet_loaded_) engine->frames().unloadSheet(kSheet);
}

void BattleCard::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (!hp_sprite_) return;
    hp_bar_ = lumen::ProgressBar::create(lumen::Sprite::createWithFrameName(kHpFrame));
    if (!hp_bar_) return;  // the frame is missing (logged)
    hp_bar_->setType(lumen::ProgressBar::Type::Bar);
    hp_bar_->setMidpoint(lumen::Point(0, 0));
    // The rate lets only the width change and the midpoint pins the left edge, so the bar drains
    // towards the left.
    hp_bar_->setChangeRate(lumen::Point(1, 0));
    const lumen::Size size = hp_sprite_->contentSize();
    hp_bar_->setPosition(lumen::Point(size.width / 2, size.height / 2));
    hp_bar_->setPercent(100);
    hp_sprite_->addChild(hp_bar_.get());
}

bool BattleCard::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("quality_sprite", lumen::Sprite, quality_sprite_);
    LAYOUT_MEMBER("hp_sprite", lumen::Sprite, hp_sprite_);
    LAYOUT_MEMBER("role_sprite", lumen::Sprite, role_sprite_);
    LAYOUT_MEMBER("role_f_sprite", lumen::Sprite, role_f_sprite_);
    return true;
}

void BattleCard::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

void BattleCard::upload_value() {
    if (!target_) return;
    const std::string picture = target_->get_card_type_image_file() + ".png";
    if (role_sprite_) NodexUtil::replaceTexture(role_sprite_.get(), picture);
    if (role_f_sprite_) {
        NodexUtil::replaceTexture(role_f_sprite_.get(), picture);
        role_f_sprite_->setBlend(lumen::BlendFunc::additive());
    }
    if (quality_sprite_) {
        char frame[32];
        std::snprintf(frame, sizeof frame, kQualityFrame, target_->get_card_type_quality());
        NodexUtil::replaceSpriteFrame(quality_sprite_.get(), frame);
    }
    hp_ = target_->get_card_hp();
}

void BattleCard::subtractionForTargetHp(int hp) {
    hp_ = hp;
    if (!hp_bar_) return;
    // A record without HP shows an empty bar.
    const int full = target_ ? target_->get_card_hp() : 0;
    // Cast before dividing, as integers would truncate: 30 of 120 HP gives 25, not 0.
    const float percent = full > 0 ? static_cast<float>(hp) / static_cast<float>(full) * 100.0f : 0.0f;
    hp_bar_->runAction(lumen::ProgressTo::create(kHpSeconds, percent));
}

void BattleCard::actionForSkill() { runTimeline(kSkillTimeline); }

void BattleCard::actionForHit() { runTimeline(kHitTimeline); }

void BattleCard::actionForSkip() {
    // Relies on hp_ already holding the HP after the hit, so subtractionForTargetHp has to be
    // called first.
    if (hp_ < 1) {
        playDeath();
    } else {
        runTimeline(kStunTimeline);
    }
}

void BattleCard::check_skip_count() {
    // A count of 2 drops to 1 and the portrait stays tinted; the next call reaches 0, goes back to
    // idle and clears the tint.
    if (skip_count_ > 0) --skip_count_;
    if (skip_count_ < 1) {
        runTimeline(kIdleTimeline);
        tintPortrait(false);
    } else {
        tintPortrait(true);
    }
}

void BattleCard::playDeath() {
    runTimeline(kDeathTimeline);
    tintPortrait(skip_count_ > 0);
}

void BattleCard::tintPortrait(bool stunned) {
    if (role_sprite_) role_sprite_->setColor(stunned ? kStunnedColor : kFreeColor);
}

void BattleCard::onTimelineDone(const std::string& name) {
    if (name == kDeathTimeline) {
        // An observer may drop the last reference to the card during the post; the guard holds it
        // until the handler returns.
        lumen::RefGuard keep(this);
        lumen::Engine::current()->notifications().post(Card_Die_Post, this);
        return;
    }
    if (name != kEnterTimeline && name != kSkillTimeline && name != kStunTimeline && name != kHitTimeline) return;
    runTimeline(kIdleTimeline);
    // The death waits for the end of the hit, so a killing blow is seen first.
    if (name == kHitTimeline && hp_ <= 0) playDeath();
}
