#pragma once
// The strip of small member portraits on a union row: one TeamCard per
// member card type, side by side from the strip's origin.
#include "engine/base/Array.h"
#include "engine/scene/Node.h"

class UnionCard : public lumen::Node {
public:
    static constexpr float kScale = 0.4f;
    static constexpr float kSpacing = 47.f;

    static UnionCard* create() { return lumen::createNode<UnionCard>(); }

    // Rebuilds the strip from card type ids given as decimal texts
    // (lumen::String); each portrait draws itself on entering the stage.
    void set_card_list(lumen::Array* list);

protected:
    ~UnionCard() override = default;
};
