/*
 * Sets an item up from a table row by its kind and then moves it down on a schedule.
 */
#include "GameScene/CenterLayer/DropItem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/FrameCache.h"

namespace {

struct ItemKind {
    int coin;
    bool bomb;
    const char* frame;
};

// The rows stand in the order of DropItem::Kind, which indexes them directly; a new kind needs its
// row at the same place.
constexpr ItemKind kKinds[] = {
    {10, false, "gold_10.png"},   {50, false, "gold_50.png"}, {100, false, "gold_100.png"},
    {200, false, "gold_200.png"}, {0, true, "miao_14.png"},
};

constexpr const char* kWidestFrame = "gold_200.png";

}  // namespace

bool DropItem::initDropItemWithType(int kind) {
    if (kind < kCoin10 || kind > kBomb) return false;
    const ItemKind& row = kKinds[kind];
    coin_ = row.coin;
    bomb_ = row.bomb;
    skin_ = row.frame;
    setFrameName(skin_);
    schedule(timer_selector(DropItem::updataPosition));
    return true;
}

float DropItem::getItemMaxWidth() {
    lumen::Engine* engine = lumen::Engine::current();
    lumen::SpriteFrame* frame = engine != nullptr ? engine->frames().find(kWidestFrame) : nullptr;
    if (frame == nullptr) return 0;
    lumen::Sprite* widest = lumen::Sprite::createWithFrame(frame);
    return widest != nullptr ? widest->contentSize().width : 0;
}

void DropItem::updataPosition(float) {
    // The speed grows before the move, so the first two steps are 0.03 and 0.06 points, 0.09 in
    // all; the cap is reached at step 167.
    speed_ = std::min(speed_ + kAcceleration, kMaxSpeed);
    const lumen::Point at = position();
    setPosition(at.x, at.y - speed_);
}
