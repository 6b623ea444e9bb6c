#pragma once
#include "LayoutNode.h"
#include "engine/scene/Layer.h"

// The union-skill page, opened from the home page's union building.
// Its least form: the page's layout with its title, nothing bound yet.
class UnionSkillLayer : public LayoutNode<UnionSkillLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(UnionSkillLayer)

protected:
    ~UnionSkillLayer() override;
};
LAYOUT_LOADER(UnionSkillLayer)
LAYOUT_REGISTER(UnionSkillLayer, "UnionSkillLayer", "UnionSkillLayer", createCCBNodeAndAnmitionmanage)
