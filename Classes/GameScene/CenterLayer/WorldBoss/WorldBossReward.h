#pragma once
// The world-boss reward popup: what the player won in one boss fight, in
// four sections (first kill, last kill, comfort, power), each a grid of
// reward cells two a row beside its title, with the names of the first and
// the last killer. It asks for the player's awards of the boss it was
// handed when it enters the stage; nothing won shows the lose note. Arrows
// tell whether more of the list lies above or below. It swallows the
// touches below it and closes with its done button.
#include <cstddef>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "PoCpp/world_boss_object.h"
#include "engine/base/Array.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

class WorldBossReward : public LayoutNode<WorldBossReward, BanPenetrateTouchLayer> {
public:
    // The award types of the award rows, one section each.
    enum AwardType { kFirstKill = 1, kLastKill = 2, kComfort = 3, kPower = 4 };
    // The cells' scale, the space under each row, and how often the arrows
    // are checked.
    static constexpr float kCellScale = 0.8f;
    static constexpr float kRowGap = 5;
    static constexpr float kArrowSeconds = 0.2f;
    // How far from an end of the list an arrow stays hidden.
    static constexpr float kArrowSlack = 5;
    // The timeline that plays again whenever one ends.
    static constexpr const char* kBlindTimeline = "blind";

    LAYOUT_CREATE(WorldBossReward)
    bool init() override;

    // The boss fight whose awards the popup shows (set before it is added).
    RECORD_ROW(world_boss_object, world_boss_obj)
    // Every cell's entry in display order, and the four sections' entries:
    // drop rows, and an empty text that pads an odd count to a full row.
    RECORD_ROW(lumen::Array, award_list)
    RECORD_ROW(lumen::Array, first_kill_award)
    RECORD_ROW(lumen::Array, last_kill_award)
    RECORD_ROW(lumen::Array, comfort_award)
    RECORD_ROW(lumen::Array, power_award)

    // The award rows of the fight arrived: each row's drops become its
    // section (a later row of a type replaces an earlier one), then the
    // cells and titles are laid out again. An empty list shows the lose
    // note.
    void uploadReward(lumen::Ref* object);
    // Makes the list's scroll view on the first call; shows the killers'
    // names of the boss.
    void uploadName();
    // One cell per entry of the award list, two a row from the top, right
    // of the title column; the top row shows first.
    void loadScrollViewCell();
    // Each non-empty section's title beside the top row of its cells.
    void loadScrollViewTitle();
    // Shows the up arrow while content lies above the view, the down arrow
    // while content lies below it.
    void checkScrollViewTopOrBottom(float dt);
    lumen::ScrollView* scrollView() const { return scroll_; }

    void on_done_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onExit() override;
    void onTimelineDone(const std::string& name) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~WorldBossReward() override;

private:
    // The width of the title column left of the cells.
    float titleColumnWidth() const;

    lumen::RefPtr<lumen::Node> item_node_;
    lumen::RefPtr<lumen::Node> m_pNameNode_;
    lumen::RefPtr<lumen::Node> m_pLoseNode_;
    lumen::RefPtr<lumen::Sprite> m_pUpArrow_;
    lumen::RefPtr<lumen::Sprite> m_pDownArrow_;
    lumen::RefPtr<lumen::Sprite> m_pOverNode_;
    lumen::RefPtr<lumen::Sprite> m_pFirstKillNode_;
    lumen::RefPtr<lumen::Sprite> m_pPowerNode_;
    lumen::RefPtr<lumen::Sprite> m_pComfortNode_;
    lumen::RefPtr<lumen::Label> m_pFirstKillLabel_;
    lumen::RefPtr<lumen::Label> m_pOverKillLabel_;
    lumen::ScrollView* scroll_ = nullptr;  // a child of this popup
};
LAYOUT_LOADER(WorldBossReward)
LAYOUT_REGISTER(WorldBossReward, "WorldBossReward", "WorldBossReward", createCCBNodeAndAnmitionmanage)
