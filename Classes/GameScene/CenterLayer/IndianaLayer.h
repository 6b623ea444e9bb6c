#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The treasure-snatching page, opened from the home page's snatching building.
// Its least form: the page's layout with its title, nothing bound yet.
class IndianaLayer : public LayoutNode<IndianaLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(IndianaLayer)

protected:
    ~IndianaLayer() override;
};
LAYOUT_LOADER(IndianaLayer)
LAYOUT_REGISTER(IndianaLayer, "IndianaLayer", "IndianaLayer", createCCBNodeAndAnmitionmanage)
