/*
 * Measures distance in double, so squaring large float differences cannot overflow before the
 * root.
 */
#include "engine/base/Geometry.h"

#include <cmath>

namespace lumen {

float Point::distance(Point o) const {
    double dx = static_cast<double>(x) - o.x;
    double dy = static_cast<double>(y) - o.y;
    return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace lumen
