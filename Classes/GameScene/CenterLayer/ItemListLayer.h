#pragma once
// The item page of the bag: the player's item stacks (the player state's
// own list), one row each, with the bag's fill "stacks/capacity". A row's
// use and sell buttons open the count pickers over the page; after a use
// the page says what the items gave. Its tabs swap in the other bag pages.
#include <string>

#include "GameScene/CenterLayer/BagTabs.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class ItemListLayer : public LayoutListScreen<ItemListLayer> {
public:
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 64.5f;
    static constexpr int kTabZ = BagTabs::kPageZ;
    // The use picker, tagged for the newbie guide; the sale picker's z.
    static constexpr int kUsePickerTag = 10000;
    static constexpr int kSalePickerZ = 999;
    // The item the newbie guide has the player use.
    static constexpr int kGuideItemType = 31;
    static constexpr const char* kIconSheet = "icon_item.plist";
    static constexpr const char* kIconTexture = "icon_item.png";

    LAYOUT_CREATE(ItemListLayer)
    bool init() override;

    // The stacks shown (item_pObject), cell i showing stack i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }

    // The fill and the table, redrawn.
    void upload_value();
    // The text of a usage type (its string-table id, 0 for types past 7).
    static std::string get_item_usage_type(int usageType);
    // For the newbie guide: the first stack of its item moved to the top
    // row, whose row node it returns (null when there is no such cell).
    lumen::Node* loadNewbieGuideItemCell();

    void on_piece_click(lumen::Ref* sender, unsigned event);
    void on_compose_click(lumen::Ref* sender, unsigned event);
    void on_equip_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_item_click(lumen::Ref* sender, unsigned event);
    void on_add_item_count_click(lumen::Ref* sender, unsigned event);

    void on_use_callback(lumen::Ref* row);
    void on_sell_item_callback(lumen::Ref* row);
    void on_use_item_process_callback(lumen::Ref* picker);
    void process_item_list(lumen::Ref* sender, lumen::Ref* result);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~ItemListLayer() override;

private:
    bool sheet_loaded_ = false;
    lumen::RefPtr<lumen::Label> item_count_ttf_;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(ItemListLayer)
LAYOUT_REGISTER(ItemListLayer, "ItemLayer", "ItemListLayer", createCCBNodeAndAnmitionmanage)
