/*
 * Maps rectangles through 2D affine transforms, and chains and inverts the transforms themselves.
 */
#include "engine/base/AffineTransform.h"

#include <algorithm>

namespace lumen {

Rect AffineTransform::apply(const Rect& r) const {
    Point corners[4] = {apply(Point(r.minX(), r.minY())), apply(Point(r.maxX(), r.minY())),
                        apply(Point(r.minX(), r.maxY())), apply(Point(r.maxX(), r.maxY()))};
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

AffineTransform AffineTransform::followedBy(const AffineTransform& t) const {
    AffineTransform out;
    // Order matters: scaling by 2 and then moving by 10 gives tx = 10, while moving first gives tx
    // = 20.
    out.a = t.a * a + t.c * b;
    out.b = t.b * a + t.d * b;
    out.c = t.a * c + t.c * d;
    out.d = t.b * c + t.d * d;
    out.tx = t.a * tx + t.c * ty + t.tx;
    out.ty = t.b * tx + t.d * ty + t.ty;
    return out;
}

AffineTransform AffineTransform::inverse() const {
    float det = a * d - b * c;
    // A transform that flattens the plane, such as one with a = 0 and b = 0, has no inverse;
    // identity is returned instead.
    if (det == 0) return AffineTransform();
    AffineTransform out;
    out.a = d / det;
    out.b = -b / det;
    out.c = -c / det;
    out.d = a / det;
    out.tx = (c * ty - d * tx) / det;
    out.ty = (b * tx - a * ty) / det;
    return out;
}

}  // namespace lumen
