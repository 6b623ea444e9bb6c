#pragma once
// The reward popup: what the player has just received or can receive, as
// a vertically scrolling grid of cells, two a row, under a title. Its
// opener fills it before adding it (the rows of a drop id, task_award
// rows, drop rows, or an arena rank's gold and prestige); the grid is laid
// out once, when it enters the stage. The done button tells the screens
// waiting for it ("DropShowViewLayer_Done_Click") and removes it. It
// swallows the touches below it.
#include <cstddef>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameData/arena_awardObject.h"
#include "LayoutNode.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Array.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

class DropShowViewLayer : public LayoutNode<DropShowViewLayer, BanPenetrateTouchLayer> {
public:
    // Where the logic objects open it on the in-game root.
    static constexpr int kGameLayerZ = 4;
    // The space under each row of cells.
    static constexpr float kRowGap = 5;

    LAYOUT_CREATE(DropShowViewLayer)
    bool init() override;
    // Rows of a grid of that many entries, two a row, except that two or
    // three entries take two rows (two entries leave the lower row empty).
    static size_t gridRows(size_t entries);
    // A popup of the drops on the in-game root at z 4; null (one error line)
    // when there is no in-game root or the layout cannot be read.
    static DropShowViewLayer* showOnGameLayer(lumen::Array* drops);

    // The entries the grid shows (an empty list until it enters the stage).
    RECORD_ROW(lumen::Array, table_list)
    // What the popup shows, set by its opener before it enters the stage:
    // the rows of a drop id, task_award rows, drop rows, or an arena rank's
    // gold and prestige; and the title ("" for none). Given more than one,
    // a rank award wins over drops (of the drop id or the list), which win
    // over task awards.
    virtual int get_drop_id() const { return drop_id_; }
    virtual void set_drop_id(int id) { drop_id_ = id; }
    virtual const std::string& get_name_des() const { return name_des_; }
    virtual void set_name_des(const std::string& text) { name_des_ = text; }
    RECORD_ROW(lumen::Array, task_award_list)
    RECORD_ROW(lumen::Array, drop_object_list)
    RECORD_ROW(arena_awardObject, rank_award)

    // Picks the entries from what the opener gave, shows the title and lays
    // out the grid.
    void upload_value();
    // One cell per entry of the table list, filled by the entry's own kind,
    // two a row from the top; the top row shows first.
    void loadScrollViewCell();
    lumen::ScrollView* scrollView() const { return scroll_; }

    void on_done_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~DropShowViewLayer() override = default;

private:
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Button> m_pDoneBtn_;
    lumen::ScrollView* scroll_ = nullptr;  // a child of this popup
    int drop_id_ = 0;
    std::string name_des_;
};
LAYOUT_LOADER(DropShowViewLayer)
LAYOUT_REGISTER(DropShowViewLayer, "DropShowViewLayer", "DropShowViewLayer", createCCBNodeAndAnmitionmanage)
