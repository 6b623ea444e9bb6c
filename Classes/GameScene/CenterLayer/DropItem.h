#pragma once
// One coin or bomb of the gold-catching game. It falls on its own from the
// frame it is given its kind: each frame it falls faster by 0.03 points
// until it falls 5 points a frame (the fall is counted in frames, not in
// seconds). Its position is its top-left corner.
#include <string>

#include "engine/scene/Sprite.h"

class DropItem : public lumen::Sprite {
public:
    // The kinds: four coins, then the bomb.
    enum Kind { kCoin10 = 0, kCoin50 = 1, kCoin100 = 2, kCoin200 = 3, kBomb = 4 };
    static constexpr float kAcceleration = 0.03f;
    static constexpr float kMaxSpeed = 5.0f;
    // The sheet of the items' and moles' frames, held by the games.
    static constexpr const char* kSheet = "event_game.plist";

    static DropItem* create() { return lumen::createNode<DropItem>(); }

    // Value, bomb and frame of the kind, and the fall begins. False (and
    // nothing set) for a kind that is not one of the five.
    bool initDropItemWithType(int kind);
    bool isBomb() const { return bomb_; }
    int getAddCoin() const { return coin_; }
    float getSpeed() const { return speed_; }
    const std::string& getSkin() const { return skin_; }
    // The widest item's width (the 200-coin frame's), which the lanes leave
    // free at the right edge; 0 when that frame is not loaded.
    static float getItemMaxWidth();

    void updataPosition(float);

protected:
    ~DropItem() override = default;

private:
    std::string skin_;
    float speed_ = 0;
    int coin_ = 0;
    bool bomb_ = false;
};
