/*
 * Plays the round: startGame places the catcher, lays out the lanes and starts two timers, one for
 * waves and one that runs Drop each frame. Drop moves no item itself; it compares their places
 * with the catch box and passes what is caught to getDropItem, which counts coins or starts a
 * stun. Touches set the direction and switch roleMove on and off, and may_move_ can hold it still.
 * At the end gameOver sends the sum worked out from the catches.
 */
#include "GameScene/CenterLayer/GameTakeGold.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

constexpr int kRollRange = 100;
constexpr int kCoinValues[] = {10, 50, 100, 200};

int roll() { return static_cast<int>(lumen::random() % kRollRange); }

lumen::Size windowSize() { return lumen::Engine::current()->director().winSize(); }

}  // namespace

GameTakeGold::~GameTakeGold() = default;

// Of 100 rolls, 0 to 74 give one item, 75 to 89 two, 90 to 97 three, and 98 and 99 four.
int GameTakeGold::itemCountFor(int r) {
    if (r <= 74) return 1;
    if (r <= 89) return 2;
    if (r >= 98) return 4;
    return 3;
}

// Out of 100 rolls, 50 give a coin of 10, 20 a coin of 50, 15 a coin of 100, 5 (85 to 89) a coin
// of 200 and 10 a bomb.
int GameTakeGold::itemKindFor(int r) {
    if (r <= 49) return DropItem::kCoin10;
    if (r <= 69) return DropItem::kCoin50;
    if (r <= 84) return DropItem::kCoin100;
    if (r >= 90) return DropItem::kBomb;
    return DropItem::kCoin200;
}

void GameTakeGold::startGame() {
    coin_total_ = 0;
    createRole();
    const lumen::Size window = windowSize();
    const float widest = DropItem::getItemMaxWidth();
    lumen::logDebug("%f", static_cast<double>(widest));
    // The widest item is taken off first so that the last lane still fits: with a window of 640
    // and an item of 40, lanes lie 60 apart and the last runs from 540 to 580.
    const float lane = (window.width - widest) / kLanes;
    const float top = window.height - (stateNode() != nullptr ? stateNode()->contentSize().height : 0);
    lanes_.clear();
    for (int i = 0; i < kLanes; ++i) lanes_.emplace_back(lane * i, top);
    showNumber(m_pCoin_.get(), coin_total_);
    schedule(timer_selector(GameTakeGold::Drop));
    // The first wave falls at once instead of waiting for the timer.
    createDropItem(0);
    schedule(timer_selector(GameTakeGold::createDropItem), kWaveSeconds);
}

void GameTakeGold::createRole() {
    if (role_) return;
    role_ = miaomiao::createCCBNodeAndAnmitionmanage(miaomiao::kFile, miaomiao::kFile);
    LM_GUARD(role_ != nullptr);
    if (m_pRolePosition_) role_->setPosition(m_pRolePosition_->position());
    addChild(role_.get());
}

void GameTakeGold::createDropItem(float) {
    // Lanes are drawn from a copy and struck off once used, so no two items of a wave share one
    // and lanes_ stays whole for the next wave.
    std::vector<lumen::Point> free = lanes_;
    const int count = itemCountFor(roll());
    lumen::logDebug("count = %d", count);
    for (int i = 0; i < count && !free.empty(); ++i) {
        DropItem* item = DropItem::create();
        // An item that fails to set up still uses its turn, so the wave is one smaller, but its
        // lane stays free.
        if (!item->initDropItemWithType(itemKindFor(roll()))) continue;
        const size_t lane = static_cast<size_t>(lumen::random()) % free.size();
        addDropItem(item, free[lane]);
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(lane));
    }
}

void GameTakeGold::addDropItem(DropItem* item, lumen::Point at) {
    LM_GUARD(item != nullptr && item->parent() == nullptr);
    // With this anchor the position is the top-left corner, which Drop relies on when it takes off
    // the height to find the bottom edge.
    item->setAnchor(lumen::Point(0, 1));
    item->setPosition(at);
    addChild(item);
    items_.emplace_back(item);
}

std::vector<DropItem*> GameTakeGold::getDropItems() const {
    std::vector<DropItem*> items;
    for (const auto& item : items_) items.push_back(item.get());
    return items;
}

void GameTakeGold::Drop(float) {
    if (!role_) return;
    const lumen::Point box = role_->toWorld(role_->getRectPosition());
    const float top = box.y + role_->getRectSize().height;
    // The index moves on only when an item stays, since a removal shifts the next item into the
    // same slot.
    for (size_t i = 0; i < items_.size();) {
        DropItem* item = items_[i].get();
        const lumen::Point at = toWorld(item->position());
        const lumen::Size size = item->contentSize();
        // The bottom edge is still above the box: at y 300 with height 40 it is at 260, so a box
        // top of 200 is not reached yet.
        if (at.y - size.height > top) {
            ++i;
            continue;
        }
        // The bottom corner nearer to the box.
        const lumen::Point corner =
            at.x < box.x ? lumen::Point(at.x + size.width, at.y - size.height) : lumen::Point(at.x, at.y - size.height);
        // A stunned catcher still catches, since may_move_ is not asked here.
        if (role_->isInRange(corner) && isPlaying()) {
            // Keeps the item alive after removeItem has dropped it from the list and the tree, as
            // getDropItem still reads it.
            lumen::RefPtr<DropItem> caught = item;
            removeItem(i);
            getDropItem(caught.get());
        } else if (at.y < 0) {
            // The top edge is below the window's bottom, so nothing of the item shows any more.
            removeItem(i);
        } else {
            ++i;
        }
    }
}

void GameTakeGold::removeItem(size_t index) {
    lumen::RefPtr<DropItem> item = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    item->detach(true);
}

void GameTakeGold::getDropItem(DropItem* item) {
    LM_GUARD(item != nullptr);
    if (item->isBomb()) {
        lumen::logDebug("bomb");
        if (role_) role_->setRoleState(E_State_Stun);
        may_move_ = false;
        // Dropping the running timer keeps an earlier stun from ending this one: after bombs at 10
        // and 12 seconds the catcher moves again at 15, not 13.
        unschedule(timer_selector(GameTakeGold::bombTime));
        scheduleOnce(timer_selector(GameTakeGold::bombTime), kStunSeconds);
        return;
    }
    coin_total_ += item->getAddCoin();
    showNumber(m_pCoin_.get(), coin_total_);
    // Slot i counts the coins worth kCoinValues[i]; gameOver depends on the two arrays keeping the
    // same order.
    for (int i = 0; i < 4; ++i)
        if (kCoinValues[i] == item->getAddCoin()) ++catches_[i];
}

void GameTakeGold::bombTime(float) {
    may_move_ = true;
    if (role_) role_->setRoleState(E_State_Run);
}

void GameTakeGold::steerTowards(lumen::Point touch) {
    touch_ = touch;
    const float x = role_ ? role_->position().x : 0;
    speed_ = touch.x <= x ? -kCatcherSpeed : kCatcherSpeed;
}

bool GameTakeGold::onTouchBegan(lumen::Touch* touch) {
    steerTowards(touch->location());
    schedule(timer_selector(GameTakeGold::roleMove));
    return true;
}

void GameTakeGold::onTouchMoved(lumen::Touch* touch) { steerTowards(touch->location()); }

void GameTakeGold::onTouchEnded(lumen::Touch*) { unschedule(timer_selector(GameTakeGold::roleMove)); }

void GameTakeGold::roleMove(float) {
    if (!may_move_ || !role_) return;
    lumen::Sprite* figure = role_->getRoleSprite();
    const float half = figure != nullptr ? figure->contentSize().width * 0.5f : 0;
    const float width = windowSize().width;
    float x = role_->position().x;
    if (x < half || x > width - half) return;
    // Holds the figure inside the window: at width 640 and half 50, a step from 588 would reach
    // 593 and is cut to 590.
    if (x + speed_ < half) {
        x = half;
    } else if (x + speed_ > width - half) {
        x = width - half;
    } else {
        x += speed_;
    }
    // Stop on the finger.
    if ((speed_ > 0 && x >= touch_.x) || (speed_ < 0 && x <= touch_.x)) {
        // Moving right from 103 towards a finger at 105, the step to 108 has passed it, so the
        // catcher is set to 105 and rests until a touch steers it again.
        x = touch_.x;
        speed_ = 0;
    }
    role_->setPosition(x, role_->position().y);
}

void GameTakeGold::gameOver() {
    may_move_ = false;
    unschedule(timer_selector(GameTakeGold::createDropItem));
    // A stun still running would otherwise set may_move_ back to true after the round.
    unschedule(timer_selector(GameTakeGold::bombTime));
    int total = 0;
    // Catches of 3, 1, 0 and 2 give 30 + 50 + 0 + 400 = 480.
    for (int i = 0; i < 4; ++i) total += kCoinValues[i] * catches_[i];
    lumen::logDebug("%d", total);
    TaskLogic::share()->action_get_small_game_award(total);
}

bool GameTakeGold::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pRolePosition", lumen::Node, m_pRolePosition_);
    LAYOUT_MEMBER("m_pCoin", lumen::Label, m_pCoin_);
    return MiniGamePopup::assignMember(target, name, node);
}
