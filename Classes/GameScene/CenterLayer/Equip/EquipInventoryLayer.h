#pragma once
// The equipment page of the bag: every piece the player owns, one
// equipment row each (cell i shows piece i of the list), their detail and
// strengthen buttons working as in the switch list. The sell button turns
// the page, for good, into a sale of the unworn pieces. Its tabs swap in
// the item bag, the compose page or the home page.
#include <string>

#include "GameScene/CenterLayer/BagTabs.h"
#include "GameScene/CenterLayer/Equip/EquipSale.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class EquipInventoryLayer : public LayoutListScreen<EquipInventoryLayer> {
public:
    static constexpr const char* kFile = "EquipInventoryLayer";
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;
    // Where the tabs' pages go on the in-game root.
    static constexpr int kTabZ = BagTabs::kPageZ;
    static constexpr const char* kCardSheet = "ui_kapai.plist";
    static constexpr const char* kIconSheet = "icon_item.plist";
    static constexpr const char* kIconTexture = "icon_item.png";

    LAYOUT_CREATE(EquipInventoryLayer)
    bool init() override;

    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    virtual lumen::Array* get_sell_list() const { return sale_.pieces(); }
    virtual void set_sell_list(lumen::Array* list) { sale_.setPieces(list); }
    bool get_is_sell_mode() const { return sale_.active(); }
    int get_sell_total() const { return sale_.total(); }

    // The list from the player's equipment (only the unworn pieces in sell
    // mode), its count, and the table reloaded.
    void upload_value();

    void on_item_click(lumen::Ref* sender, unsigned event);
    void on_compose_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_sell_click(lumen::Ref* sender, unsigned event);
    void on_confirm_click(lumen::Ref* sender, unsigned event);
    void equip_cell_select_sell(lumen::Ref* row);
    void process_equip_sell(lumen::Ref* sender, lumen::Ref* result);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~EquipInventoryLayer() override;

private:
    EquipSale sale_;
    bool sheets_loaded_ = false;

    lumen::RefPtr<lumen::Label> item_count_ttf_;
    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Node> m_pSellLableNode_;
    lumen::RefPtr<lumen::Label> m_pSellGoldCount_;
    lumen::RefPtr<lumen::Button> m_pConfirmBtn_;
    lumen::RefPtr<lumen::Button> m_pSellBtn_;
};
LAYOUT_LOADER(EquipInventoryLayer)
LAYOUT_REGISTER(EquipInventoryLayer, "EquipInventoryLayer", "EquipInventoryLayer", createCCBNodeAndAnmitionmanage)
