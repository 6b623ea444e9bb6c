/*
 * Drives one mole from its rise to its removal. initSpriteWithType copies the kind's row from the
 * table and schedules move, which rises, waits, sinks and ends in removeCell. A tap replaces that
 * sequence with roleHitedAction, which leads to removeCell as well. The game learns of the hit and
 * of the removal through notifications that carry the mole itself.
 */
#include "GameScene/CenterLayer/MiniGameHammerCell.h"

#include "NotificationNames.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"

namespace {

struct MoleKind {
    const char* frame;
    const char* hitFrame;
    int score;
    float stay;         // seconds up
    float rise;         // points
    float returnSpeed;  // points a second, back down once hit
    int lastRoll;       // the highest roll of 0 to 99 that gives it
};

// The last rolls must ascend, as kindFor takes the first row that reaches the roll. Kinds 0 to 3
// get 45, 25, 15 and 15 of the 100 rolls.
constexpr MoleKind kMoles[MiniGameHammerCell::kKinds] = {
    {"dishu_6.png", "dishu_5.png", 1, 2.0f, 60, 300, 44},
    {"dishu_7.png", "dishu_8.png", 2, 1.5f, 60, 300, 69},
    {"dishu_9.png", "dishu_10.png", 3, 1.0f, 50, 250, 84},
    {"dishu_2.png", "dishu_3.png", -1, 1.5f, 50, 250, 99},
};

constexpr const char* kHammerFrame = "dishu_1.png";
constexpr float kHammerScale = 0.5f;
constexpr float kHammerAngle = -45;
constexpr float kSwingSeconds = 0.1f;

}  // namespace

// A roll of 50 is above 44 but not above 69, so it gives kind 1. Rolls above 99 fall to the last
// kind.
int MiniGameHammerCell::kindFor(int roll) {
    for (int kind = 0; kind < kKinds; ++kind)
        if (roll <= kMoles[kind].lastRoll) return kind;
    return kKinds - 1;
}

bool MiniGameHammerCell::initSpriteWithType(int kind) {
    if (kind < 0 || kind >= kKinds) return false;
    const MoleKind& row = kMoles[kind];
    kind_ = kind;
    frame_ = row.frame;
    hit_frame_ = row.hitFrame;
    score_ = row.score;
    stay_ = row.stay;
    rise_ = row.rise;
    return_speed_ = row.returnSpeed;
    // Without a hole just the kind's values are filled in; no frame is set and nothing is
    // scheduled.
    if (hole_ < 0) return true;
    // A hit mole returns to this point, so it is saved before any movement.
    start_ = position();
    setFrameName(frame_);
    hammer_ = lumen::Sprite::createWithFrameName(kHammerFrame);
    if (hammer_) {
        // The hammer turns about its own lower right corner, which is placed at the mole's upper
        // right one.
        hammer_->setAnchor(lumen::Point(1, 0));
        hammer_->setScale(kHammerScale);
        hammer_->setVisible(false);
        hammer_->setPosition(contentSize().width, contentSize().height);
        addChild(hammer_.get());
    }
    scheduleOnce(timer_selector(MiniGameHammerCell::move), kRiseDelay);
    return true;
}

void MiniGameHammerCell::move(float) {
    // Kind 0 takes 0.2 + 2.0 + 0.2 = 2.4 seconds here if it is not hit. The tag set below lets
    // roleHitedAction stop the sequence.
    lumen::Action* rise = runAction(lumen::Sequence::create({
        lumen::MoveBy::create(kMoveSeconds, lumen::Point(0, rise_)),
        lumen::DelayTime::create(stay_),
        lumen::MoveBy::create(kMoveSeconds, lumen::Point(0, -rise_)),
        lumen::CallFunc::create(this, callfunc_selector(MiniGameHammerCell::removeCell)),
    }));
    if (rise != nullptr) rise->setTag(kMoveActionTag);
}

void MiniGameHammerCell::hammerAction() {
    if (!hammer_) return;
    hammer_->setVisible(true);
    // The swing starts from 0. Turning and holding take 0.1 seconds each, so the hammer vanishes
    // after 0.2, just as the hit mole's pause ends.
    hammer_->setRotation(0);
    hammer_->runAction(lumen::Sequence::create({
        lumen::RotateTo::create(kSwingSeconds, kHammerAngle),
        lumen::DelayTime::create(kSwingSeconds),
        lumen::CallFunc::create([this] { setHammerVisible(false); }),
    }));
}

void MiniGameHammerCell::setHammerVisible(bool shown) {
    if (hammer_) hammer_->setVisible(shown);
}

void MiniGameHammerCell::roleHitedAction() {
    // Left running, the old sequence would move the mole against the return and call removeCell on
    // its own schedule.
    stopActionByTag(kMoveActionTag);
    // Dividing the height by the speed keeps the pace constant: kind 0 needs 60 / 300 = 0.2
    // seconds from the top and 0.1 from halfway.
    const float back = return_speed_ > 0 ? (position().y - start_.y) / return_speed_ : 0;
    runAction(lumen::Sequence::create({
        lumen::DelayTime::create(kHitPause),
        lumen::MoveTo::create(back > 0 ? back : 0, start_),
        lumen::CallFunc::create(this, callfunc_selector(MiniGameHammerCell::removeCell)),
    }));
}

void MiniGameHammerCell::removeCell() {
    if (removed_) return;
    removed_ = true;
    // The game drops its reference during the post and the parent lets go in detach, so this one
    // keeps the object alive until the method returns.
    lumen::RefPtr<MiniGameHammerCell> keep = this;
    lumen::Engine::current()->notifications().post(event_remove_cell, this);
    detach(true);
}

void MiniGameHammerCell::registerInput() {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->touches().addTargeted(this, this, 0, false);
}

bool MiniGameHammerCell::onTouchBegan(lumen::Touch* touch) {
    if (hit_ || game_over_ || parent() == nullptr) return true;
    if (!worldBounds().contains(touch->location())) return true;
    // Set before anything else happens, so further taps on the same mole neither score nor restart
    // the return.
    hit_ = true;
    setFrameName(hit_frame_);
    hammerAction();
    roleHitedAction();
    // Posted while the mole is still in the tree, because the game uses its parent to place the
    // score label.
    lumen::Engine::current()->notifications().post(event_click_cell, this);
    return true;
}
