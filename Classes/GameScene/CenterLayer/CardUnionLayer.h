#pragma once
// The union page of one owned card, a page of the in-game root that the
// card detail pages open: one row per union of the card's class, every
// member shown at the card's quality. Its nature and skill buttons swap in
// the card's other detail pages; back leads to the card list or, when the
// page was reached from the formation page, back there with the card.
//
// The table shows once a timeline of the page has played, where the
// layout's "table_node" stands.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/UnionListScreen.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/RefPtr.h"

class CardUnionLayer : public UnionListScreen<CardUnionLayer, BanPenetrateTouchLayer> {
public:
    // Where the detail pages open, and the card list and formation page.
    static constexpr int kDetailPageZ = 4;
    static constexpr int kBackPageZ = 3;

    LAYOUT_CREATE(CardUnionLayer)

    // The card shown; the list is drawn from it as the page enters the stage.
    virtual card_pObject* get_card_object() const { return card_object_.get(); }
    virtual void set_card_object(card_pObject* card) { card_object_ = card; }
    // The card's own id; 0 without a card.
    int get_card_id() const { return card_object_ ? card_object_->get_id() : 0; }
    void setReturnLayer(int layer) { return_layer_ = layer; }
    int getReturnLayer() const { return return_layer_; }

    // The card's unions into the list and the table; nothing without a card.
    void upload_value();

    void on_nature_click(lumen::Ref* sender, unsigned event);
    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_union_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;

protected:
    ~CardUnionLayer() override;
    int viewedQuality() const override;

private:
    lumen::RefPtr<card_pObject> card_object_;
    int return_layer_ = E_RETURN_CARD_LIST;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(CardUnionLayer)
LAYOUT_REGISTER(CardUnionLayer, "CardUnionLayer", "CardUnionLayer", createCCBNodeAndAnmitionmanage)
