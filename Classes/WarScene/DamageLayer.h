#pragma once
// The layer of the card field (z 9999) that holds the floating numbers of
// damage and healing. It puts the digit sheet in the frame cache while it
// lives.
#include "WarScene/NewDamageNode.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class DamageLayer : public lumen::Layer {
public:
    static constexpr const char* kSheet = "number_image.plist";

    static DamageLayer* create() { return lumen::createNode<DamageLayer>(); }
    bool init() override;

    // A number of `value` shown as `type`, growing at `point`. The field
    // shows each hit in one part.
    void action_damage_num(DamageType type, lumen::Point point, int value, int parts);

protected:
    ~DamageLayer() override;
};
