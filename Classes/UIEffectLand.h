#pragma once
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

// A layout effect of the battle: when a timeline ends it posts
// "UIEFFECTLAND_END_NOTIFICATION" with itself and removes itself.
class UIEffectLand : public LayoutNode<UIEffectLand, lumen::Node> {
public:
    LAYOUT_CREATE(UIEffectLand)
    int get_type() const { return type_; }
    void set_type(int type) { type_ = type; }
    // Additive blending on every sprite child.
    void action_blend();
    void action_land(lumen::Node*) {}

    lumen::SEL_CallFuncN resolveCallback(lumen::Ref* target, const std::string& name) override;
    void onTimelineDone(const std::string& name) override;

protected:
    ~UIEffectLand() override = default;

private:
    int type_ = 0;
};
LAYOUT_LOADER(UIEffectLand)
// The battle builds it from its own effect files; a packaged effect file stands for them.
LAYOUT_REGISTER(UIEffectLand, "effect11", "UIEffectLand", createCCBNodeAndAnmitionmanage)
// The entrance of a side's cards on the battle field.
LAYOUT_REGISTER(UIEffectLand, "effect6", "UIEffectLand", createCCBNodeAndAnmitionmanage)
