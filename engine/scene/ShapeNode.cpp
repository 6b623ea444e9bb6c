#include "engine/scene/ShapeNode.h"

namespace lumen {

namespace {

// Even-odd rule: a ray from the point to the right crosses the outline an
// odd number of times when the point is inside. Points exactly on an edge
// may fall either way.
bool insidePolygon(const std::vector<Point>& points, Point p) {
    bool inside = false;
    size_t n = points.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        Point a = points[i];
        Point b = points[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

}  // namespace

ShapeNode* ShapeNode::create() { return createNode<ShapeNode>(); }

void ShapeNode::addPolygon(const std::vector<Point>& points, Color4B fill, float borderWidth, Color4B border) {
    polygons_.push_back(Polygon{points, fill, borderWidth, border});
}

bool ShapeNode::containsPoint(Point local) const {
    for (const Polygon& polygon : polygons_) {
        if (polygon.points.size() >= 3 && insidePolygon(polygon.points, local)) return true;
    }
    return false;
}

std::string ShapeNode::describe() const { return "polygons=" + std::to_string(polygons_.size()); }

}  // namespace lumen
