#pragma once
// One round of the hammer game: for 50 seconds moles rise from nine holes
// in three rows, one to three a second and never more than five up at
// once; each tap on a mole scores its kind's points (one kind costs a
// point, and the shown total never drops below 0). When the time is up the
// weighted hit count is sent and the award it reaches, if any, opens in the
// reward popup.
//
// The whole round runs here; the server only sees the result, which it
// cannot check.
#include <array>
#include <string>
#include <vector>

#include "GameScene/CenterLayer/MiniGameHammerCell.h"
#include "GameScene/CenterLayer/MiniGamePopup.h"
#include "engine/scene/ClipNode.h"

class MiniGameHammer : public MiniGamePopup<MiniGameHammer> {
public:
    static constexpr const char* kFile = "MiniGameHammer";
    static constexpr int kGameType = 2;
    static constexpr int kHoles = 9;
    static constexpr int kRows = 3;
    static constexpr int kMostUp = 5;
    static constexpr float kCellSeconds = 1.0f;
    static constexpr float kLabelSize = 18;
    static constexpr float kLabelRise = 50;
    static constexpr float kLabelSeconds = 1.0f;

    LAYOUT_CREATE(MiniGameHammer)

    static void queryLog() { TaskLogic::share()->query_small_game_log_event(); }
    // How many moles a roll of 0 to 99 raises (1 to 3).
    static int cellCountFor(int roll);
    // The value sent for the hits of kinds 0 to 3.
    static int resultOf(const std::array<int, MiniGameHammerCell::kKinds>& hits);

    void createCell(float);
    // A free hole drawn at random; -1 when every hole is taken.
    int getEmptyPositionIndex() const;
    // A mole left ("event_remove_cell"): its hole is free again.
    void removeCell(lumen::Ref* mole);
    // A mole was hit ("event_click_cell").
    void addScore(lumen::Ref* mole);

    int getScoreTotal() const { return score_total_; }
    const std::array<int, MiniGameHammerCell::kKinds>& getHits() const { return hits_; }
    std::vector<MiniGameHammerCell*> getCells() const;
    bool isHoleTaken(int hole) const { return hole >= 0 && hole < kHoles && taken_[hole]; }
    lumen::ClipNode* getClipping(int row) const { return row >= 0 && row < kRows ? clips_[row].get() : nullptr; }

    // MiniGamePopup's steps.
    void startGame();
    void gameOver();

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    void onExit() override;

protected:
    ~MiniGameHammer() override;

private:
    void setClipping(int row, lumen::Node* range);
    void labelMoveAction(MiniGameHammerCell* mole);
    bool owns(MiniGameHammerCell* mole) const;

    lumen::RefPtr<lumen::Label> m_pBadCount_;
    lumen::RefPtr<lumen::Node> m_pHoleNode_;
    lumen::RefPtr<lumen::Node> m_pClippingRange_[kRows];
    std::array<lumen::RefPtr<lumen::ClipNode>, kRows> clips_;
    std::array<lumen::RefPtr<lumen::Node>, kHoles> holes_;
    // A hole is taken by its flag; the hole node may stand anywhere, (0, 0)
    // included.
    std::array<bool, kHoles> taken_{};
    std::vector<lumen::RefPtr<MiniGameHammerCell>> cells_;
    std::array<int, MiniGameHammerCell::kKinds> hits_{};
    int score_total_ = 0;
};
LAYOUT_LOADER(MiniGameHammer)
LAYOUT_REGISTER(MiniGameHammer, "MiniGameHammer", "MiniGameHammer", createCCBNodeAndAnmitionmanage)
