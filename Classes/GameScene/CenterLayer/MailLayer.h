#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The mail page, opened from the home page's settings building.
// Its least form: the page's layout with its title, nothing bound yet.
class MailLayer : public LayoutNode<MailLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(MailLayer)

protected:
    ~MailLayer() override;
};
LAYOUT_LOADER(MailLayer)
LAYOUT_REGISTER(MailLayer, "MailLayer", "MailLayer", createCCBNodeAndAnmitionmanage)
