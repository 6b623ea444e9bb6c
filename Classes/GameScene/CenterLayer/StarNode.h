#pragma once
#include "engine/scene/Node.h"

// The row of stars a card portrait carries: one sprite per star, side by
// side from x = 5. It starts with one star.
class StarNode : public lumen::Node {
public:
    static constexpr const char* kStarImage = "star_node_image.png";
    static constexpr float kFirstStarX = 5;

    static StarNode* create() { return lumen::createNode<StarNode>(); }
    bool init() override;

    // Redraws the row with n stars; 0 or less leaves it empty.
    void set_star_count(int n);

protected:
    ~StarNode() override = default;
};
