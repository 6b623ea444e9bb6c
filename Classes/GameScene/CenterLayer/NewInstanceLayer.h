#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The instance page (chapters with story, challenge and activity tabs), a page of the in-game root that the bottom bar
// opens. Its least form: the page built from its layout, with its title.
class NewInstanceLayer : public LayoutNode<NewInstanceLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(NewInstanceLayer)

protected:
    ~NewInstanceLayer() override;
};
LAYOUT_LOADER(NewInstanceLayer)
LAYOUT_REGISTER(NewInstanceLayer, "NewInstanceLayer", "NewInstanceLayer", createCCBNodeAndAnmitionmanage)
