#pragma once
// The picture of a projectile: an effect layout that only plays its
// timeline; the FlyEffectManage holding it moves it and ends it.
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

class FlyEffect : public LayoutNode<FlyEffect, lumen::Node> {
public:
    static constexpr const char* kClass = "FlyEffect";

    LAYOUT_CREATE(FlyEffect)

    // The end of its timeline changes nothing: the flight ends it.
    void onTimelineDone(const std::string& name) override;

protected:
    ~FlyEffect() override = default;
};
LAYOUT_LOADER(FlyEffect)
// Built from the projectile files of "skill_effect_type.json"; one of them stands for all.
LAYOUT_REGISTER(FlyEffect, "fly_arrow", FlyEffect::kClass, createCCBNodeAndAnmitionmanage)
