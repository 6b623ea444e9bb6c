#pragma once
// One round of the gold-catching game: for 50 seconds coins and bombs fall
// from ten lanes at the top, a wave every half second; the player moves the
// catcher along the bottom with a finger. Each coin caught adds its value;
// a bomb stuns the catcher for 3 seconds (a second bomb starts the 3 seconds
// again). When the time is up the coin total is sent and the award it
// reaches, if any, opens in the reward popup.
//
// The whole round runs here; the server only sees the total, which it
// cannot check.
#include <string>
#include <vector>

#include "GameScene/CenterLayer/DropItem.h"
#include "GameScene/CenterLayer/MiniGamePopup.h"
#include "GameScene/CenterLayer/miaomiao.h"

class GameTakeGold : public MiniGamePopup<GameTakeGold> {
public:
    static constexpr const char* kFile = "MiniGameTakeGold";
    static constexpr int kGameType = 1;
    static constexpr int kLanes = 10;
    static constexpr float kWaveSeconds = 0.5f;
    static constexpr float kStunSeconds = 3.0f;
    static constexpr float kCatcherSpeed = 5.0f;  // points a frame

    LAYOUT_CREATE(GameTakeGold)

    static void queryLog() { TaskLogic::share()->query_small_game_log(); }
    // What a roll of 0 to 99 gives: the items of a wave (1 to 4), and an
    // item's kind (DropItem::Kind).
    static int itemCountFor(int roll);
    static int itemKindFor(int roll);

    // A wave: its items, each in a lane of its own.
    void createDropItem(float);
    // An item starts falling at `at` (its top-left corner).
    void addDropItem(DropItem* item, lumen::Point at);
    // Every frame: what reached the catch box is caught, what fell off the
    // bottom goes.
    void Drop(float);
    void getDropItem(DropItem* item);
    void bombTime(float);
    void roleMove(float);

    bool onTouchBegan(lumen::Touch* touch) override;
    void onTouchMoved(lumen::Touch* touch) override;
    void onTouchEnded(lumen::Touch* touch) override;

    int getCoinTotal() const { return coin_total_; }
    // The coins caught of each value, 10 to 200.
    const int* getCatches() const { return catches_; }
    bool canMove() const { return may_move_; }
    miaomiao* getRole() const { return role_.get(); }
    const std::vector<lumen::Point>& getLanes() const { return lanes_; }
    std::vector<DropItem*> getDropItems() const;

    // MiniGamePopup's steps.
    void startGame();
    void gameOver();

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~GameTakeGold() override;

private:
    void createRole();
    void removeItem(size_t index);
    void steerTowards(lumen::Point touch);

    lumen::RefPtr<lumen::Node> m_pRolePosition_;
    lumen::RefPtr<lumen::Label> m_pCoin_;
    lumen::RefPtr<miaomiao> role_;
    std::vector<lumen::Point> lanes_;
    std::vector<lumen::RefPtr<DropItem>> items_;
    int coin_total_ = 0;
    int catches_[4] = {0, 0, 0, 0};
    bool may_move_ = true;
    float speed_ = 0;
    lumen::Point touch_;
};
LAYOUT_LOADER(GameTakeGold)
LAYOUT_REGISTER(GameTakeGold, "MiniGameTakeGold", "MiniGameTakeGold", createCCBNodeAndAnmitionmanage)
