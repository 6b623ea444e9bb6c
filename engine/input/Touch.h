#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace lumen {

// One finger on the screen, in world (design) points.
class Touch : public Ref {
public:
    Touch(int id, Point start) : id_(id), location_(start), previous_(start), start_(start) {}

    int id() const { return id_; }
    Point location() const { return location_; }
    Point previousLocation() const { return previous_; }
    Point startLocation() const { return start_; }
    Point delta() const { return location_ - previous_; }
    void moveTo(Point p) {
        previous_ = location_;
        location_ = p;
    }

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

// A handler that takes touches one by one: it claims a touch by returning
// true from onTouchBegan and then gets its moves and its end.
class TouchTarget {
public:
    virtual ~TouchTarget() = default;
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch*) {}
    virtual void onTouchEnded(Touch*) {}
    virtual void onTouchCancelled(Touch*) {}
};

// A handler that takes the touches of an event all at once (the touches no
// one-by-one handler swallowed).
class TouchesTarget {
public:
    virtual ~TouchesTarget() = default;
    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>&) {}
};

}  // namespace lumen
