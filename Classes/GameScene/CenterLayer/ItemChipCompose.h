#pragma once
// The result popup of a composition: the large picture of the card made.
// Its done button tells the compose page and closes the popup.
#include <string>

#include "GameScene/CenterLayer/ViewCard.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class ItemChipCompose : public LayoutNode<ItemChipCompose, lumen::Layer> {
public:
    static constexpr const char* kFile = "ItemChipCompose";

    LAYOUT_CREATE(ItemChipCompose)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }
    ViewCard* viewCard() const { return view_card_.get(); }

    // Shows the card type made.
    void set_upload_view_card_id(int cardType);

    void on_done_click(lumen::Ref* sender, unsigned event);
    void on_view_show_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;

protected:
    ~ItemChipCompose() override;

private:
    int card_type_ = 0;
    lumen::RefPtr<lumen::Node> card_node_;
    lumen::RefPtr<ViewCard> view_card_;
};
LAYOUT_LOADER(ItemChipCompose)
LAYOUT_REGISTER(ItemChipCompose, "ItemChipCompose", "ItemChipCompose", createCCBNodeAndAnmitionmanage)
