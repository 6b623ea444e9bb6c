#pragma once
// The chip page of the bag: every chip stack the player owns, one row each
// (in the order of the chip-list answer), with the chip's tip and its sale.
// Its tabs swap in the other bag pages.
#include <string>

#include "GameScene/CenterLayer/BagTabs.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class ItemChipLayer : public LayoutListScreen<ItemChipLayer> {
public:
    static constexpr const char* kFile = "ItemChipLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 64.5f;
    static constexpr int kTabZ = BagTabs::kPageZ;
    // Where a stack's sale popup goes on this page.
    static constexpr int kSaleZ = 999;
    static constexpr const char* kIconSheet = "icon_item.plist";

    LAYOUT_CREATE(ItemChipLayer)
    bool init() override;

    // The stacks shown (item_chip_pObject), cell i showing stack i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    void on_item_click(lumen::Ref* sender, unsigned event);
    void on_compose_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_piece_click(lumen::Ref* sender, unsigned event);

    void process_item_list(lumen::Ref* object);
    // A row's sell button: the sale popup of its stack.
    void on_sell_item_click(lumen::Ref* row);
    // A sale went through: the chips are asked for again.
    void on_use_item_process_callback(lumen::Ref* object);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~ItemChipLayer() override;

private:
    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Label> item_count_ttf_;
};
LAYOUT_LOADER(ItemChipLayer)
LAYOUT_REGISTER(ItemChipLayer, "ItemChipLayer", "ItemChipLayer", createCCBNodeAndAnmitionmanage)
