#pragma once
#include "engine/base/Geometry.h"

namespace lumen {

// Pixels to points: divided by the director's content scale (1 with no
// engine, or when the scale is not positive).
Size pixelsToPoints(Size pixels);

}  // namespace lumen
