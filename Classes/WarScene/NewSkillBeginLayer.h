#pragma once
// The wind-up of a card's skill: the field dims behind it and the skill's
// effect layout plays at the card. The layer goes when the first effect of
// the field ends (its own, or an entrance that was already playing), and
// posts "NEWSKILLBEGINLAYER_NOTIFICATION".
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Layer.h"

class NewSkillBeginLayer : public lumen::Layer {
public:
    static constexpr const char* kEffectClass = "UIEffectLand";
    // What the effect is to UIEffectLand: a skill's wind-up.
    static constexpr int kEffectType = 3;

    static NewSkillBeginLayer* create() { return lumen::createNode<NewSkillBeginLayer>(); }
    bool init() override;

    const std::string& get_ccbi_name() const { return ccbi_name_; }
    void set_ccbi_name(const std::string& name) { ccbi_name_ = name; }
    // The dimmer over the field, (0, 0, 0) at 150, the layer's first child.
    lumen::ColorLayer* get_color_layer() const { return dimmer_.get(); }
    void add_blendFunc() {}

    // Plays the layout named by get_ccbi_name() at `point`.
    void action_play_effect(lumen::Point point);

    void onEnter() override;
    void onExit() override;

private:
    void effect_end(lumen::Ref*);

    std::string ccbi_name_;
    lumen::RefPtr<lumen::ColorLayer> dimmer_;
};
