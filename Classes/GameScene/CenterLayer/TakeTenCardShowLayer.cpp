/*
 * Reveals the results of a multiple draw one after another, driven by a timer and a cursor into
 * icons_. onEnter has upload_value build the icons at scale zero and start effectTimer, which
 * plays effect() on the icon under the cursor. For a card the timer stops first and the big card
 * show opens; its close notification reaches takeCardEffectClose, which restarts the timer and
 * plays the icon. When its animation ends, a card icon gets its stars from loadStar.
 */
#include "GameScene/CenterLayer/TakeTenCardShowLayer.h"

#include "GameData/CardConfig.h"
#include "GameData/card_take_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/TakeCardShowLayer.h"
#include "NotificationNames.h"
#include "PlaySoundEffect.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "engine/actions/ActionEase.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kBigScale = 2.0f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kHoldSeconds = 0.5f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kBackSeconds = 0.1f;
// Half the gap between two stars, as a share of a star's width.
constexpr float kStarGap = 0.7f * 0.5f;

// A piece or item icon, both drawn on the item icon's layout.
template <class Icon>
lumen::Node* itemIcon(int objectType, int count) {
    Icon* icon = Icon::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    if (icon == nullptr) return nullptr;
    icon->set_item_id(objectType);
    icon->set_item_cout(count);
    icon->showTip(GameLayer::shareScene());
    return icon;
}

}  // namespace

TakeTenCardShowLayer::~TakeTenCardShowLayer() = default;

// Returns null for an unknown kind or a layout that fails to load; upload_value then leaves that
// place without an icon.
lumen::Node* TakeTenCardShowLayer::buildIcon(int takeTarget, int objectType, int count) {
    if (takeTarget == kTakeCard) {
        RewardCard* card = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
        if (card == nullptr) return nullptr;
        card->set_card_id(objectType);
        card->set_card_count(takeTarget);
        card->showTip(GameLayer::shareScene());
        return card;
    }
    if (takeTarget == kTakePiece) return itemIcon<RewardPiece>(objectType, count);
    if (takeTarget == kTakeItem) return itemIcon<RewardItem>(objectType, count);
    return nullptr;
}

void TakeTenCardShowLayer::upload_value() {
    // Entering again must not build a second set of icons. closable_ covers the show that had
    // nothing to reveal, whose icons_ stays empty.
    if (!icons_.empty() || closable_) return;  // built when it first entered
    const size_t count = card_object_ ? card_object_->count() : 0;
    for (size_t i = 0; i < count && i < static_cast<size_t>(kPlaces); ++i) {
        lumen::Node* place = childByTag(static_cast<int>(i) + 1);
        auto* element = card_object_->at<card_take_objectObject>(i);
        // Skipping an element leaves icons_ shorter than the draw, so a position in icons_ need
        // not be the element's index.
        if (place == nullptr || element == nullptr || place->parent() == nullptr) continue;
        lumen::Node* icon = buildIcon(element->getcard_take_object_take_target(),
                                      element->getcard_take_object_object_type(), element->getcard_take_object_count());
        if (icon == nullptr) continue;
        icon->setPosition(place->position());
        // The tag preserves the draw index. Element 3 gets tag 14: effectTimer subtracts 11 to
        // find the element again, and loadStar subtracts 10 to find place 4.
        icon->setTag(kIconTag + static_cast<int>(i));
        // Stays invisible on its place until effect() scales it up.
        icon->setScale(0);
        place->parent()->addChild(icon);
        icons_.emplace_back(icon);
    }
    runTimeline("showEffect");
    // With nothing to reveal the show may be closed at once: it must not
    // keep the game under it blocked.
    if (icons_.empty()) {
        closable_ = true;
        return;
    }
    // The 1.2 second step leaves room for the 0.9 seconds that one icon's animation in effect()
    // takes.
    schedule(timer_selector(TakeTenCardShowLayer::effectTimer), kRevealSeconds, kRevealRepeat, kFirstRevealSeconds);
}

void TakeTenCardShowLayer::effectTimer(float) {
    if (cursor_ >= static_cast<int>(icons_.size())) {
        unschedule(timer_selector(TakeTenCardShowLayer::effectTimer));
        return;
    }
    lumen::Node* icon = icons_[cursor_].get();
    if (dynamic_cast<RewardCard*>(icon) == nullptr) {
        effect();
        return;
    }
    // Without this stop the next icons would be revealed underneath the open card show.
    unschedule(timer_selector(TakeTenCardShowLayer::effectTimer));
    TakeCardShowLayer* show = TakeCardShowLayer::createCCBNodeAndAnmitionmanage("effect9", "TakeCardShowLayer");
    auto* element = card_object_->at<card_take_objectObject>(static_cast<size_t>(icon->tag() - kIconTag));
    // Set before the fallback below, because takeCardEffectClose returns at once while the flag is
    // false.
    waiting_for_card_ = true;
    if (show == nullptr || element == nullptr) {
        // No big show to wait for: reveal the card and go on.
        takeCardEffectClose(nullptr);
        return;
    }
    show->set_card_object(element);
    addChild(show);
}

void TakeTenCardShowLayer::takeCardEffectClose(lumen::Ref*) {
    // Only the close of the card show this one opened goes on with the reveal.
    if (!waiting_for_card_) return;
    // Cleared first, so a repeated notification can't advance the cursor twice for one card.
    waiting_for_card_ = false;
    // Must come before effect(): for the last icon effect() removes the timer and puts the cursor
    // back to 0, so a timer scheduled afterwards would start revealing from the first icon again.
    schedule(timer_selector(TakeTenCardShowLayer::effectTimer), kRevealSeconds);
    effect();
}

void TakeTenCardShowLayer::effect() {
    if (cursor_ >= static_cast<int>(icons_.size())) return;
    lumen::Node* icon = icons_[cursor_].get();
    // Read before the icon jumps to the middle of the screen, since this is the place it flies
    // back to.
    const lumen::Point home = icon->position();
    const lumen::Size window = lumen::Engine::current()->director().visibleSize();
    icon->setPosition(window.width / 2, window.height / 2);
    // Grows for 0.2 seconds, holds for 0.5, then shrinks and flies home together. The flight takes
    // 0.1 of the 0.2 seconds of shrinking, so the stars appear after 0.9 seconds, with the icon
    // back home.
    icon->runAction(lumen::Sequence::create({
        lumen::ScaleTo::create(kGrowSeconds, kBigScale),
        lumen::DelayTime::create(kHoldSeconds),
        lumen::Spawn::create({lumen::ScaleTo::create(kShrinkSeconds, 1.0f),
                              lumen::EaseBackIn::create(lumen::MoveTo::create(kBackSeconds, home))}),
        lumen::CallFunc::createN([this](lumen::Node* node) { loadStar(node); }),
    }));
    ++cursor_;
    if (cursor_ == static_cast<int>(icons_.size())) {
        unschedule(timer_selector(TakeTenCardShowLayer::effectTimer));
        // With the cursor at 0 the range checks no longer stop a further reveal; only the removed
        // timer does. Touches can close the show from here on, while the last icon is still
        // moving.
        cursor_ = 0;
        closable_ = true;
    }
}

// Runs for every icon at the end of its animation, but only cards have stars. A card without a
// table row counts as having none.
void TakeTenCardShowLayer::loadStar(lumen::Node* icon) {
    auto* card = dynamic_cast<RewardCard*>(icon);
    if (card == nullptr) return;
    card_typeObject* row = CardConfig::shareConfig()->query_card_type_config_card_id(card->get_card_id());
    const int star = row != nullptr ? row->getcard_type_star() : 0;
    lumen::Node* place = childByTag(icon->tag() - 10);
    if (place == nullptr) return;
    // Indexed by tag from 1 to 5, so slot 0 stays null.
    lumen::Node* stars[kStars + 1] = {};
    for (int i = 1; i <= kStars; ++i) stars[i] = place->childByTag(i);
    if (stars[2] == nullptr || stars[3] == nullptr) return;
    const float c = stars[3]->position().x;
    // Half the distance between neighbours, from the drawn width of a star. With c at 100 and
    // stars 40 wide at scale 1, s is 14: two stars stand at 86 and 114, four at 58, 86, 114 and
    // 142.
    const float s = stars[2]->contentSize().width * stars[2]->scaleX() * kStarGap;
    auto show = [&stars](int i) {
        if (stars[i] != nullptr) stars[i]->setVisible(true);
    };
    auto showAt = [&stars](int i, float x) {
        if (stars[i] == nullptr) return;
        stars[i]->setVisible(true);
        stars[i]->setPosition(x, stars[i]->position().y);
    };
    // Odd numbers of stars use the layout's own positions around star 3. Even numbers leave star 3
    // out and move the others so that the row stays centred.
    switch (star) {
        case 1: show(3); break;
        case 2:
            showAt(2, c - s);
            showAt(4, c + s);
            break;
        case 3:
            for (int i : {2, 3, 4}) show(i);
            break;
        case 4:
            showAt(1, c - 3 * s);
            showAt(2, c - s);
            showAt(4, c + s);
            showAt(5, c + 3 * s);
            break;
        case 5:
            for (int i = 1; i <= kStars; ++i) show(i);
            break;
        default: break;
    }
}

void TakeTenCardShowLayer::onTouchEnded(lumen::Touch*) {
    if (closable_) detach(true);
}

void TakeTenCardShowLayer::onEnter() {
    LayoutNode::onEnter();
    upload_value();
    PlaySoundEffect::playOpenBoxSound();
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(TakeTenCardShowLayer::takeCardEffectClose), take_card_effect_close);
}

void TakeTenCardShowLayer::onExit() {
    // The engine may already be gone when the node leaves during shutdown.
    if (lumen::Engine* engine = lumen::Engine::current())
        engine->notifications().removeObserver(this, take_card_effect_close);
    LayoutNode::onExit();
}
