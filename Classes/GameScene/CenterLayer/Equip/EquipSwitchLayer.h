#pragma once
// The equipment switcher of one position (1 to 6) of a card: the piece now
// worn there first, then every other piece of that position the player owns
// (another card's too). A row's select button puts its piece on the card
// (action 48); the reply, refused or not, closes the list. The sell button
// turns the list, for good, into a sale of the unworn pieces of the
// position: rows are ticked by a tap, the total follows, and the confirm
// button sells the ticked pieces (action 54). The worn piece and the rows
// are kept by record id and looked up in the player state at each use.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSale.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

class equip_pObject;

class EquipSwitchLayer : public LayoutListScreen<EquipSwitchLayer, BanPenetrateTouchLayer> {
public:
    // EM_EQUIP_SWITCH_LAYER_TYPE: no list, or the pieces of one position.
    static constexpr int kNoList = 0;
    static constexpr int kCardSlotSwitch = 2;
    static constexpr int kPositionCount = 6;
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;
    static constexpr int kRowTag = 10100;

    LAYOUT_CREATE(EquipSwitchLayer)
    bool init() override;

    // The listed pieces (equip_pObject), in list order: the top row first.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    virtual int get_layer_type() const { return layer_type_; }
    virtual void set_layer_type(int type) { layer_type_ = type; }
    // The piece now worn on the position (null for an empty position): its
    // id is kept, 0 for none.
    virtual equip_pObject* get_switch_from_equip() const;
    virtual void set_switch_from_equip(equip_pObject* piece);
    virtual int get_switch_from_equip_id() const { return switch_from_equip_id_; }
    virtual int get_switch_from_equip_position() const { return switch_from_equip_position_; }
    virtual void set_switch_from_equip_position(int position) { switch_from_equip_position_ = position; }
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    // The pieces ticked for sale, in the order they were ticked.
    virtual lumen::Array* get_sell_list() const { return sale_.pieces(); }
    virtual void set_sell_list(lumen::Array* list) { sale_.setPieces(list); }
    bool get_is_sell_mode() const { return sale_.active(); }
    int get_sell_total() const { return sale_.total(); }

    // Rebuilds the list from the player state and reloads the table.
    void update_table_list();
    // Opens the list of card `cardId`'s equipment position `position`
    // (1..6) over `parent`, with the piece now worn there first.
    static void openForCardSlot(lumen::Node* parent, int cardId, int position, int tag, int z);

    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_sell_click(lumen::Ref* sender, unsigned event);
    void on_confirm_click(lumen::Ref* sender, unsigned event);
    void on_equip_select_clict(lumen::Ref* cell);
    void on_cell_click(lumen::Ref* cell);
    void on_equip_load_result(lumen::Ref* sender, lumen::Ref* result);
    void on_equip_unload_all_result(lumen::Ref* sender, lumen::Ref* result);
    void on_equip_sell_result(lumen::Ref* sender, lumen::Ref* result);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    int listRowTag() const override { return kRowTag; }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;
    // The table fills from the bottom: cell i shows element count - 1 - i.
    lumen::TableViewCell* cellAtIndex(lumen::TableView* table, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~EquipSwitchLayer() override;

private:
    void buildList();

    int switch_from_equip_id_ = 0;
    int switch_from_equip_position_ = 0;
    int layer_type_ = kNoList;
    int card_id_ = 0;
    EquipSale sale_;

    lumen::RefPtr<lumen::Node> table_node_;
    lumen::RefPtr<lumen::Node> m_pSellLableNode_;
    lumen::RefPtr<lumen::Label> m_pSellGoldCount_;
    lumen::RefPtr<lumen::Label> m_pCardCount_;
    lumen::RefPtr<lumen::Button> m_pConfirmBtn_;
    lumen::RefPtr<lumen::Button> m_pSellBtn_;
};
LAYOUT_LOADER(EquipSwitchLayer)
LAYOUT_REGISTER(EquipSwitchLayer, "EquipSwitchLayer", "EquipSwitchLayer", createCCBNodeAndAnmitionmanage)
