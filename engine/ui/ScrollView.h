#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace lumen {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void onScroll(ScrollView*) {}
    virtual void onZoom(ScrollView*) {}
};

// A window (its view size) onto a larger container. The offset is the
// container's position: (0, view height - content height) shows the top.
// A drag inside the view moves the offset along the scroll direction,
// clamped to [view - content, 0]; the view claims touches without
// swallowing them. Its own position is its lower-left corner.
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };

    ScrollView(Size viewSize, Node* container);
    static ScrollView* create(Size viewSize, Node* container = nullptr);

    Direction direction() const { return direction_; }
    void setDirection(Direction d) { direction_ = d; }
    ScrollViewDelegate* delegate() const { return delegate_; }
    void setDelegate(ScrollViewDelegate* d) { delegate_ = d; }
    Node* container() const { return container_.get(); }

    Size viewSize() const { return viewSize_; }
    void setViewSize(Size size);
    // The content size is the container's.
    Size contentSize() const override;
    void setContentSize(Size size) override;

    Point offset() const;
    virtual void setOffset(Point offset);
    // Moves the offset there over `seconds` (an action on the container).
    void animateOffset(Point offset, float seconds);
    // Stopping the view's actions also stops an animated offset and the
    // following of a finger that is still down.
    void stopAllActions() override;
    Point minOffset() const;
    Point clampOffset(Point offset) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    void registerWithTouchDispatcher() override;
    bool touchInView(Point world) const;
    // Whether the view follows the finger now.
    bool dragging() const { return dragging_; }

private:
    RefPtr<Node> container_;
    ScrollViewDelegate* delegate_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool dragging_ = false;
};

}  // namespace lumen
