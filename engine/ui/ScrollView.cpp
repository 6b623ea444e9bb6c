/*
 * Scrolls by moving a container node inside a fixed window. Drags, direct calls and animations all
 * end in setOffset, which places the container and calls offsetChanged when the position differs
 * from reported_, the last one announced. An animation moves the container by itself, so a timer
 * on the view feeds its position back through setOffset until the finishing call.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Guard.h"
#include "engine/core/Engine.h"

namespace lumen {

ScrollView::ScrollView(Size viewSize, Node* container) : container_(container) {
    if (!container_) {
        container_ = Layer::create();
        container_->setContentSize(viewSize);
    }
    setViewSize(viewSize);
    LM_CHECK(addChild(container_.get()));
    // The starting position counts as already reported, so setting the same offset again tells the
    // delegate nothing.
    reported_ = container_->position();
    setTouchMode(TouchMode::OneByOne);
    setSwallowsTouches(false);
    setTouchEnabled(true);
}

ScrollView* ScrollView::create(Size viewSize, Node* container) { return createNode<ScrollView>(viewSize, container); }

ScrollView::~ScrollView() {
    // The finishing call of an animation points back here; the container
    // may outlive this view.
    if (container_) container_->stopActionByTag(kOffsetActionTag);
}

void ScrollView::setViewSize(Size size) {
    viewSize_ = size;
    // Named with Node:: because this class's own setContentSize resizes the container instead.
    Node::setContentSize(size);
}

Size ScrollView::contentSize() const { return container_->contentSize(); }

void ScrollView::setContentSize(Size size) { container_->setContentSize(size); }

Point ScrollView::offset() const { return container_->position(); }

void ScrollView::setOffset(Point offset) {
    container_->setPosition(offset);
    // Compared with reported_, not with the container's position: during an animation the
    // container has already moved when this is called.
    if (offset == reported_) return;
    // Stored before the call, so setting the same offset again from onScroll ends here instead of
    // recursing.
    reported_ = offset;
    offsetChanged();
}

void ScrollView::offsetChanged() {
    if (delegate_ != nullptr) delegate_->onScroll(this);
}

Point ScrollView::minOffset() const {
    Size content = contentSize();
    // A view 200 high over content 500 high gives -300 for y; content 150 high gives 50, which
    // lifts it to the view's top.
    return Point(std::min(viewSize_.width - content.width, 0.f), viewSize_.height - content.height);
}

// For short content the upper y equals the lower one, 50 in that case, so the content can't be
// dragged. It also keeps low <= high, which std::clamp requires.
Point ScrollView::maxOffset() const { return Point(0, std::max(minOffset().y, 0.f)); }

Point ScrollView::clampOffset(Point offset) const {
    Point lo = minOffset();
    Point hi = maxOffset();
    return Point(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

void ScrollView::animateOffset(Point offset, float seconds) {
    // The old move must go first, or two actions with the same tag would pull the container to
    // different places.
    stopAnimation();
    if (seconds <= 0) {
        setOffset(offset);
        return;
    }
    // The move runs on the container; a frame timer reports the offset on
    // the way and the finishing call reports the exact end in its own step.
    Action* move = Sequence::create(
        {MoveTo::create(seconds, offset), CallFunc::create(this, callfunc_selector(ScrollView::animationDone))});
    move->setTag(kOffsetActionTag);
    container_->runAction(move);
    schedule(timer_selector(ScrollView::followAnimation));
}

void ScrollView::followAnimation(float) { setOffset(container_->position()); }

void ScrollView::animationDone() {
    unschedule(timer_selector(ScrollView::followAnimation));
    setOffset(container_->position());
}

void ScrollView::stopAnimation() {
    // Without a running animation there is nothing to report or unschedule.
    if (container_->actionByTag(kOffsetActionTag) == nullptr) return;
    container_->stopActionByTag(kOffsetActionTag);
    unschedule(timer_selector(ScrollView::followAnimation));
    // Report where it stopped, unless the view is leaving the stage.
    if (onStage()) setOffset(container_->position());
}

void ScrollView::stopAllActions() {
    Layer::stopAllActions();
    // The offset animation runs on the container, so stopping the view's own actions doesn't reach
    // it.
    stopAnimation();
    dragging_ = false;
}

void ScrollView::registerWithTouchDispatcher() {
    Engine::current()->touches().addTargeted(this, this, touchPriority(), swallowsTouches());
}

bool ScrollView::touchInView(Point world) const { return worldBounds().contains(world); }

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!touchEnabled() || !onStage() || !visibleOnScreen() || !touchInView(touch->location())) return false;
    // The finger takes over from wherever the animation had brought the container.
    stopAnimation();
    dragging_ = true;
    touchId_ = touch->id();
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    if (!follows(touch)) return;
    // The finger's move in this view's space (the container's parent).
    Point delta = toLocal(touch->location()) - toLocal(touch->previousLocation());
    Point next = offset();
    Point clamped = clampOffset(next + delta);
    // An axis that doesn't scroll keeps its offset as it is, even outside the drag range. On a
    // scrolling axis with range -300 to 0, a move of +25 from -10 stops at 0.
    if (direction_ != Direction::Vertical) next.x = clamped.x;
    if (direction_ != Direction::Horizontal) next.y = clamped.y;
    setOffset(next);
}

void ScrollView::onTouchEnded(Touch* touch) {
    if (follows(touch)) dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch* touch) {
    if (follows(touch)) dragging_ = false;
}

}  // namespace lumen
