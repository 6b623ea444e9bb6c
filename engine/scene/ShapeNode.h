#pragma once
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace lumen {

// Filled polygons drawn in code (the stencil of a clipping node).
class ShapeNode : public Node {
public:
    struct Polygon {
        std::vector<Point> points;
        Color4B fill;
        float borderWidth = 0;
        Color4B border;
    };

    static ShapeNode* create();
    void addPolygon(const std::vector<Point>& points, Color4B fill, float borderWidth, Color4B border);
    const std::vector<Polygon>& polygons() const { return polygons_; }
    void clear() { polygons_.clear(); }
    // Whether a point in the node's space lies inside one of the polygons.
    bool containsPoint(Point local) const;

protected:
    std::string describe() const override;

private:
    std::vector<Polygon> polygons_;
};

}  // namespace lumen
