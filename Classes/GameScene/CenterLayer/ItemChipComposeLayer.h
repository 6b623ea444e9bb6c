#pragma once
// The compose page of the bag: the chip recipes of one of four pages, one
// row each (the card a recipe makes, the chip it needs, owned and needed
// counts). A row whose chips suffice composes (action 41); the server's
// answer opens the result popup with the card made, the table still until
// the popup is done, and the chip counts are asked for again. A row's view
// button shows the card type's viewer. Its tabs swap in the other bag pages.
#include <string>

#include "GameScene/CenterLayer/BagTabs.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class ItemChipComposeLayer : public LayoutListScreen<ItemChipComposeLayer> {
public:
    static constexpr const char* kFile = "ItemChipComposeLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 64.5f;
    static constexpr int kPages = 4;
    // Where the tabs' pages go on the in-game root, the result popup on
    // this page and the card viewer on the in-game root.
    static constexpr int kTabZ = BagTabs::kPageZ;
    static constexpr int kResultZ = 4;
    static constexpr int kViewerZ = 5;

    LAYOUT_CREATE(ItemChipComposeLayer)
    bool init() override;

    virtual int get_curr_page() const { return curr_page_; }
    virtual void set_curr_page(int page) { curr_page_ = page; }
    // The recipes shown (item_chip_compoundObject), cell i showing row i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // Page `page` (1..4) of the recipes, the table reloaded.
    void showPage(int page);

    void on_select_1_click(lumen::Ref* sender, unsigned event);
    void on_select_2_click(lumen::Ref* sender, unsigned event);
    void on_select_3_click(lumen::Ref* sender, unsigned event);
    void on_select_4_click(lumen::Ref* sender, unsigned event);
    void on_item_click(lumen::Ref* sender, unsigned event);
    void on_piece_click(lumen::Ref* sender, unsigned event);
    void on_equip_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_compose_click(lumen::Ref* sender, unsigned event);

    void process_item_list(lumen::Ref* object);
    void on_compose_select_click(lumen::Ref* row);
    void process_compose_chip(lumen::Ref* cardType);
    void on_compos_message_close_backcall(lumen::Ref* object);
    void on_composecell_show_view_backcall(lumen::Ref* row);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~ItemChipComposeLayer() override;

private:
    void setTableTouch(bool on);

    int curr_page_ = 1;
    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Label> item_count_ttf_;
};
LAYOUT_LOADER(ItemChipComposeLayer)
LAYOUT_REGISTER(ItemChipComposeLayer, "ItemChipComposeLayer", "ItemChipComposeLayer", createCCBNodeAndAnmitionmanage)
