#pragma once
// The treasure-snatching page: six tabs, the rob types 1 to 6, each asking
// for the players that may be robbed of that type (even the tab already
// shown asks again), the list of those players with their snatch buttons,
// the activity a snatch costs, and the ways to the enemy list and home.
// A new page starts on the first tab.
#include <string>

#include "GameScene/CenterLayer/IndianaCell.h"
#include "GameScene/CenterLayer/SnatchPage.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class IndianaLayer : public SnatchPage<IndianaLayer, IndianaCell> {
    using Page = SnatchPage<IndianaLayer, IndianaCell>;

public:
    static constexpr const char* kFile = "IndianaLayer";
    static constexpr const char* kObserved = BATTLE_ROB_NOTIFICATION;
    static constexpr float kCellHeight = 78.5f;
    static constexpr int kTabCount = 6;
    // The activity a snatch costs, as the page shows it.
    static constexpr const char* kCostText = "6";

    LAYOUT_CREATE(IndianaLayer)

    virtual int get_curr_rob_type() const { return curr_rob_type_; }
    virtual void set_curr_rob_type(int type) { curr_rob_type_ = type; }

    static lumen::Array* listOf(IndianaLogic* logic) { return logic->get_rob_role_list(); }
    // The players of the current tab.
    void ask();

    // Tab N: the rob type N selected and its players asked for.
    template <int N>
    void on_select_click(lumen::Ref*, unsigned) {
        static_assert(N >= 1 && N <= kTabCount, "a snatch tab is a rob type of 1 to 6");
        set_curr_rob_type(N);
        ask();
    }
    void on_enemy_click(lumen::Ref* sender, unsigned event);
    void on_indiana_click(lumen::Ref* sender, unsigned event);

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~IndianaLayer() override;

    void prepareRow(IndianaCell* row) override { row->set_curr_rob_type(curr_rob_type_); }

private:
    lumen::RefPtr<lumen::Node> btn_node_;  // bound, left as the layout has it
    lumen::RefPtr<lumen::Label> cost_ttf_;
    int curr_rob_type_ = 1;
};
LAYOUT_LOADER(IndianaLayer)
LAYOUT_REGISTER(IndianaLayer, "IndianaLayer", "IndianaLayer", createCCBNodeAndAnmitionmanage)
