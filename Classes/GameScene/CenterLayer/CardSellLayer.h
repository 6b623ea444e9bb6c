#pragma once
// A card browser popup: every card the player owns, one TeamSelectCell row
// each, lowest quality first and lowest level first among equals, with the
// card list's profession filter. Its rows' buttons do nothing here; its back
// button closes it. No screen opens it yet.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/ScreeningType.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"

class CardSellLayer : public LayoutListScreen<CardSellLayer, BanPenetrateTouchLayer> {
public:
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;

    LAYOUT_CREATE(CardSellLayer)
    bool init() override;

    // The rows in display order (card_pObject); cell i shows row i.
    lumen::Array* get_table_list() const { return listArray(); }
    // Builds the rows under this filter; the table is not reloaded.
    void get_table_list(ScreeningType filter);

    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_all_click(lumen::Ref* sender, unsigned event);
    void on_attact_click(lumen::Ref* sender, unsigned event);
    void on_speed_click(lumen::Ref* sender, unsigned event);
    void on_defend_click(lumen::Ref* sender, unsigned event);
    // A row's card button: nothing to open here.
    void on_card_click(lumen::Ref* row);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~CardSellLayer() override;

private:
    void applyFilter(ScreeningType filter);

    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(CardSellLayer)
LAYOUT_REGISTER(CardSellLayer, "CardSellLayer", "CardSellLayer", createCCBNodeAndAnmitionmanage)
