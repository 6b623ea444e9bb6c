#pragma once
// One mole of the hammer game. Given its hole and kind it rises 0.1 s
// later, stays up for its kind's time and sinks again; a tap on it while it
// is not hit yet and the round goes on shows the hammer, sends it back to
// where it started and tells the game it was hit ("event_click_cell"). Each
// way it ends by telling the game it leaves ("event_remove_cell").
//
// Every mole takes every touch without swallowing it, so the moles below a
// tap and the game all see it.
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/Sprite.h"

class MiniGameHammerCell : public lumen::Sprite, public lumen::TouchTarget {
public:
    static constexpr int kMoveActionTag = 1000;
    static constexpr float kRiseDelay = 0.1f;
    static constexpr float kMoveSeconds = 0.2f;
    static constexpr float kHitPause = 0.2f;
    static constexpr int kKinds = 4;

    static MiniGameHammerCell* create() { return lumen::createNode<MiniGameHammerCell>(); }

    // The kind a roll of 0 to 99 gives.
    static int kindFor(int roll);
    // The kind's frames, score, times and rise; with a hole set, the hammer
    // and the rise. False for a kind that is not 0 to 3.
    bool initSpriteWithType(int kind);
    void setPositionIndex(int hole) { hole_ = hole; }
    int getPositionIndex() const { return hole_; }
    int getScore() const { return score_; }
    int getType() const { return kind_; }
    bool isHit() const { return hit_; }
    void setGameOver(bool over) { game_over_ = over; }
    lumen::Sprite* getHammer() const { return hammer_.get(); }

    void move(float);
    void hammerAction();
    void roleHitedAction();
    void setHammerVisible(bool shown);
    void removeCell();

    bool onTouchBegan(lumen::Touch* touch) override;

protected:
    ~MiniGameHammerCell() override = default;
    void registerInput() override;

private:
    std::string frame_;
    std::string hit_frame_;
    lumen::RefPtr<lumen::Sprite> hammer_;
    lumen::Point start_;
    int kind_ = 0;
    int score_ = 0;
    float stay_ = 0;
    float rise_ = 0;
    float return_speed_ = 0;
    int hole_ = -1;
    bool hit_ = false;
    bool game_over_ = false;
    bool removed_ = false;
};
