#pragma once
// A recipe row of the compose page: the portrait and name of the card it
// makes, the chip it needs and "owned/needed". Its compose button asks for
// the composition only when the chips suffice; its view button asks for the
// card type's viewer.
#include <string>

#include "GameData/item_chip_compoundObject.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class ItemPieceComposeCell : public LayoutNode<ItemPieceComposeCell, lumen::Node> {
public:
    static constexpr float kPortraitScale = 0.5f;

    LAYOUT_CREATE(ItemPieceComposeCell)

    virtual item_chip_compoundObject* get_item_chip_object() const { return recipe_.get(); }
    virtual void set_item_chip_object(item_chip_compoundObject* recipe) { recipe_ = recipe; }
    virtual int get_chip_number() const { return chip_number_; }
    virtual void set_chip_number(int number) { chip_number_ = number; }
    TeamCard* portrait() const { return portrait_.get(); }

    // Draws the row's recipe; nothing without one.
    void upload_value();

    void on_compose_click(lumen::Ref* sender, unsigned event);
    void on_show_view_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~ItemPieceComposeCell() override;

private:
    lumen::RefPtr<item_chip_compoundObject> recipe_;
    int chip_number_ = 0;
    lumen::RefPtr<TeamCard> portrait_;
    lumen::RefPtr<lumen::Label> m_pPieceName_;
    lumen::RefPtr<lumen::Label> m_pPieceDesc_;
    lumen::RefPtr<lumen::Label> m_pPieceCount_;
    lumen::RefPtr<lumen::Node> m_pPieceIcon_;
};
LAYOUT_LOADER(ItemPieceComposeCell)
LAYOUT_REGISTER(ItemPieceComposeCell, "ItemPieceComposeCell", "ItemPieceComposeCell", createCCBNodeAndAnmitionmanage)
