#pragma once
// The viewer's union tab for a card type. Its least form: the tab's layout,
// keeping the card type it is given; drawing does nothing yet.
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Layer.h"

class ViewUnionLayer : public LayoutNode<ViewUnionLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(ViewUnionLayer)

    virtual int get_card_type() const { return card_type_; }
    virtual void set_card_type(int type) { card_type_ = type; }
    void upload_value() {}

protected:
    ~ViewUnionLayer() override;

private:
    int card_type_ = 0;
};
LAYOUT_LOADER(ViewUnionLayer)
LAYOUT_REGISTER(ViewUnionLayer, "ViewUnionLayer", "ViewUnionLayer", createCCBNodeAndAnmitionmanage)
