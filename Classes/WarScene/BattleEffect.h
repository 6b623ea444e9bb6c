#pragma once
// An impact on a card: an effect layout that plays its timeline, then posts
// "BATTLEEFFECT_PLAY_OVER_NOTIFICATION" and removes itself.
#include <string>

#include "LayoutNode.h"
#include "engine/scene/Node.h"

class BattleEffect : public LayoutNode<BattleEffect, lumen::Node> {
public:
    static constexpr const char* kClass = "BattleEffect";

    LAYOUT_CREATE(BattleEffect)

    void onTimelineDone(const std::string& name) override;

protected:
    ~BattleEffect() override = default;
};
LAYOUT_LOADER(BattleEffect)
// Built from the impact files of "skill_effect_type.json"; one of them stands for all.
LAYOUT_REGISTER(BattleEffect, "hit_slash", BattleEffect::kClass, createCCBNodeAndAnmitionmanage)
