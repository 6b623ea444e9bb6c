#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace lumen {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // Called whenever the offset has changed (drag, setOffset, animation).
    virtual void onScroll(ScrollView*) {}
    virtual void onZoom(ScrollView*) {}
};

// A window (its view size) onto a larger container. The offset is the
// container's position: (0, view height - content height) shows the top.
// A drag inside the view moves the offset along the scroll direction,
// clamped to [view - content, 0]; content smaller than the view stays
// against the top (vertically) and the left (horizontally). The view claims
// touches one by one at priority 0 without swallowing them, so handlers
// behind it still see them. Its own position is its lower-left corner, and
// its own node size is the view size (what hit tests use).
class ScrollView : public Layer {
public:
    enum class Direction { Horizontal, Vertical, Both };
    // The tag of the animated-offset action on the container.
    static constexpr int kOffsetActionTag = 0x5C01;

    // With a null container, an empty layer of the view size.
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
    // Places the container as given (no clamping).
    void setOffset(Point offset);
    // Moves the offset there over `seconds` (a tagged action on the
    // container; a new one replaces the old, a touch in the view stops it).
    void animateOffset(Point offset, float seconds);
    // Stopping the view's actions also stops an animated offset and the
    // following of a finger that is still down (until the next touch).
    void stopAllActions() override;
    // The range a drag keeps the offset in, per axis.
    Point minOffset() const;
    Point maxOffset() const;
    Point clampOffset(Point offset) const;

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

protected:
    ~ScrollView() override;
    void registerWithTouchDispatcher() override;
    bool touchInView(Point world) const;
    // Whether the view follows this finger now.
    bool follows(const Touch* touch) const { return dragging_ && touch->id() == touchId_; }
    // The offset has changed since it was last reported: tells the delegate.
    virtual void offsetChanged();

private:
    void stopAnimation();
    void followAnimation(float dt);
    void animationDone();

    RefPtr<Node> container_;
    ScrollViewDelegate* delegate_ = nullptr;
    Size viewSize_;
    Direction direction_ = Direction::Both;
    bool dragging_ = false;
    int touchId_ = 0;
    Point reported_;
};

}  // namespace lumen
