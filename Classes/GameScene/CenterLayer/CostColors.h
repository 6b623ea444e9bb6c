#pragma once
// The colours of the card screens' cost and requirement labels: red for
// what the player falls short of, white for a cost that is met, green for
// an owned count or a level that is high enough.
#include "engine/base/Geometry.h"

namespace cost_colors {

inline constexpr lumen::Color3B kShort{255, 0, 0};
inline constexpr lumen::Color3B kMet{255, 255, 255};
inline constexpr lumen::Color3B kEnough{0, 255, 0};

}  // namespace cost_colors
