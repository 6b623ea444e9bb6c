#pragma once
// A chip stack's row on the chip page: the chip's name, description, icon
// and the count owned. Its tip button opens the chip's tip over the game;
// its sell button asks the page for the stack's sale.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/item_chip_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class ItemPieceCell : public LayoutNode<ItemPieceCell, lumen::Node> {
public:
    // Where the tip goes on the root scene layer.
    static constexpr int kTipZ = 4;

    LAYOUT_CREATE(ItemPieceCell)

    virtual item_chip_pObject* get_item_chip_object() const { return stack_.get(); }
    virtual void set_item_chip_object(item_chip_pObject* stack) { stack_ = stack; }

    // Draws the stack; nothing without one, and only the count for a chip
    // kind that has no row.
    void upload_value();

    void on_sell_item_click(lumen::Ref* sender, unsigned event);
    void on_view_tip_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ItemPieceCell() override;

private:
    lumen::RefPtr<item_chip_pObject> stack_;
    lumen::RefPtr<lumen::Label> m_pPieceName_;
    lumen::RefPtr<lumen::Label> m_pPieceDesc_;
    lumen::RefPtr<lumen::Label> m_pPieceCount_;
    lumen::RefPtr<lumen::Sprite> m_pPieceIcon_;
};
LAYOUT_LOADER(ItemPieceCell)
LAYOUT_REGISTER(ItemPieceCell, "ItemPieceCell", "ItemPieceCell", createCCBNodeAndAnmitionmanage)
