#pragma once
#include "engine/base/Geometry.h"

namespace lumen {

// x' = a x + c y + tx, y' = b x + d y + ty
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Point apply(Point p) const { return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // The bounding box of a transformed rectangle.
    Rect apply(const Rect& r) const;
    // This transform followed by `then`.
    AffineTransform followedBy(const AffineTransform& then) const;
    AffineTransform inverse() const;
};

}  // namespace lumen
