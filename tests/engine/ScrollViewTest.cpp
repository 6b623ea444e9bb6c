/*
 * Drives a scroll view with simulated touches and a clock moved by hand, then checks its offset,
 * the position of its container and what the delegate heard. The offset is the position of the
 * content: 600 high in a 200 high view, it runs from -400 at the top to 0 at the bottom. Each view
 * from the fixture hangs in a shifted holder, so that a mix-up of parent and world coordinates
 * shows.
 */
#include <string>
#include <vector>

#include "support/Drag.h"
#include "support/EngineTest.h"

using lumen::Layer;
using lumen::Node;
using lumen::Point;
using lumen::ScrollView;
using lumen::Size;
using lumen::Touch;
using Direction = lumen::ScrollView::Direction;

namespace {

// The offsets the delegate heard, in order.
class ScrollLog : public lumen::ScrollViewDelegate {
public:
    // Reads the offset back from the view, so it must already be updated when the delegate is
    // told.
    void onScroll(ScrollView* view) override { offsets.push_back(view->offset()); }
    std::vector<Point> offsets;
};

// A full-screen all-at-once layer, as the screens use.
class Screen : public Layer {
public:
    explicit Screen(std::vector<std::string>* log) : log_(log) { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log_->push_back("screen began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log_->push_back("screen ended"); }

private:
    std::vector<std::string>* log_;
};

}  // namespace

// A 100x200 view at (50, 100) inside a holder at (10, 20): its world
// rectangle is [60, 160] x [120, 320].
class ScrollViewTest : public EngineTest {
protected:
    // In world coordinates, 10 right of and 10 above the view's lower left corner.
    static constexpr Point kInside{70, 130};

    ScrollView* view(Size content, Direction direction = Direction::Vertical) {
        // Replaces holder_ without removing the old one, so a test that loops has to detach it
        // before the next view.
        holder_ = Node::create();
        holder_->setPosition(10, 20);
        scene()->addChild(holder_);
        ScrollView* v = ScrollView::create(Size(100, 200));
        v->setContentSize(content);
        v->setDirection(direction);
        v->setPosition(50, 100);
        v->setDelegate(&scrolls_);
        holder_->addChild(v);
        return v;
    }
    // A view half-way through an animated offset from (0, -400) to the top.
    ScrollView* midAnimation(double elapsed) {
        ScrollView* v = view(Size(100, 600));
        v->setOffset(Point(0, -400));
        // Moves 400 in one second at an even pace: -300 after 0.25 s, -200 after 0.5 s.
        v->animateOffset(Point(0, 0), 1);
        advance(elapsed);
        return v;
    }
    // The leading :: is needed because this method hides the free function of the same name.
    void drag(Point from, const std::vector<Point>& steps) { ::drag(engine().touches(), from, steps); }

    Node* holder_ = nullptr;
    ScrollLog scrolls_;
};

TEST_F(ScrollViewTest, DragFollowsTheFingerAlongItsDirectionWithinTheClampedRange) {
    struct Case {
        const char* name;
        Direction direction;
        Size content;
        Point start;
        std::vector<Point> moves;
        Point expected;
    };
    // Moves are relative to the last one and clamped one by one. From -400, +150 gives -250, +350
    // stops at 0, and -20 gives -20, so the overshoot is not remembered. The lowest offset is view
    // minus content: 200 - 600 = -400, or 100 - 300 = -200 sideways. Content of 150 in 200 is held
    // at 50.
    const std::vector<Case> cases = {
        // The other axis is left where the caller put it.
        {"up from the top",
         Direction::Vertical,
         Size(100, 600),
         Point(-30, -400),
         {{0, 30}, {25, 20}},
         Point(-30, -350)},
        {"down past the top", Direction::Vertical, Size(100, 600), Point(0, -400), {{0, -50}}, Point(0, -400)},
        {"up past the bottom",
         Direction::Vertical,
         Size(100, 600),
         Point(0, -400),
         {{0, 150}, {0, 350}, {0, -20}},
         Point(0, -20)},
        {"short content stays at the top",
         Direction::Vertical,
         Size(100, 150),
         Point(0, 50),
         {{0, 40}, {0, -80}},
         Point(0, 50)},
        {"left", Direction::Horizontal, Size(300, 200), Point(), {{-50, 40}}, Point(-50, 0)},
        {"left past the end",
         Direction::Horizontal,
         Size(300, 200),
         Point(),
         {{-90, 0}, {-90, 0}, {-90, 0}},
         Point(-200, 0)},
        {"narrow content stays at the left", Direction::Horizontal, Size(60, 200), Point(), {{-30, 0}}, Point()},
        {"both axes", Direction::Both, Size(300, 600), Point(0, -400), {{-50, 50}}, Point(-50, -350)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollView* v = view(c.content, c.direction);
        v->setOffset(c.start);
        drag(kInside, c.moves);
        EXPECT_EQ(v->offset(), c.expected);
        // Takes this row's view off the stage, so it can't claim the next row's touches.
        holder_->detach();
    }
}

TEST_F(ScrollViewTest, SetOffsetIsNotClampedAndReportsOnlyChanges) {
    ScrollView* v = view(Size(100, 600));
    v->setOffset(Point(0, 30));
    // The same value again, which must not be reported.
    v->setOffset(Point(0, 30));
    v->setOffset(Point(-5, -900));
    EXPECT_EQ(v->container()->position(), Point(-5, -900));
    EXPECT_EQ(scrolls_.offsets, (std::vector<Point>{Point(0, 30), Point(-5, -900)}));
    // Clamping is a separate question to the view: x goes to 0 as the widths are equal, y to 200 -
    // 600. The stored offset stays as set.
    EXPECT_EQ(v->clampOffset(v->offset()), Point(0, -400));
    EXPECT_EQ(v->viewSize(), Size(100, 200));
    EXPECT_EQ(v->bounds().size, Size(100, 200));  // its own node size is the view
}

TEST_F(ScrollViewTest, ClaimsTouchesInItsWorldRectangleWithoutSwallowing) {
    struct Case {
        const char* name;
        Point at;
        // A plain function pointer, so the lambdas in the table can't capture anything.
        void (*change)(ScrollView*, Node* holder);
        bool claimed;
    };
    // (55, 105) lies within [50, 150] x [100, 300], the rectangle in the holder's space, but
    // outside the world one. Hiding the holder has to count as much as hiding the view.
    const std::vector<Case> cases = {
        {"inside", kInside, [](ScrollView*, Node*) {}, true},
        {"inside in its parent's space only", Point(55, 105), [](ScrollView*, Node*) {}, false},
        {"hidden", kInside, [](ScrollView* v, Node*) { v->setVisible(false); }, false},
        {"parent hidden", kInside, [](ScrollView*, Node* h) { h->setVisible(false); }, false},
        {"touch off", kInside, [](ScrollView* v, Node*) { v->setTouchEnabled(false); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> seen;
        auto* screen = lumen::make<Screen>(&seen);
        scene()->addChild(screen);  // registered before the view
        ScrollView* v = view(Size(100, 600));
        c.change(v, holder_);
        // Returns the targets that claimed the touch.
        std::vector<lumen::Ref*> owners = engine().touches().touchBegan(1, c.at);
        engine().touches().touchEnded(1, c.at);
        EXPECT_EQ(owners, c.claimed ? std::vector<lumen::Ref*>{v} : std::vector<lumen::Ref*>{});
        // The same in every row: the screen hears the touch whether or not the view claimed it.
        EXPECT_EQ(seen, (std::vector<std::string>{"screen began", "screen ended"}));
        holder_->detach();
        screen->detach();
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetRunsOnTheContainerAndReportsItsExactEnd) {
    ScrollView* v = view(Size(100, 600));
    v->setOffset(Point(0, -400));
    v->animateOffset(Point(0, -300), 2);  // replaced by the next one
    v->animateOffset(Point(0, -100), 1);
    EXPECT_EQ(v->container()->runningActionCount(), 1u);
    advance(0.5);
    // Half of the way from -400 to -100; no time passed before the replacement, so the first
    // animation moved nothing.
    EXPECT_EQ(v->offset(), Point(0, -250));
    advance(0.5);
    EXPECT_EQ(v->offset(), Point(0, -100));
    EXPECT_EQ(scrolls_.offsets.back(), Point(0, -100));
    EXPECT_EQ(v->container()->actionByTag(ScrollView::kOffsetActionTag), nullptr);
    // Time past the end moves nothing further.
    advance(1);
    EXPECT_EQ(v->offset(), Point(0, -100));
}

TEST_F(ScrollViewTest, StopAllActionsStopsTheAnimationAndTheFingerThatIsDown) {
    ScrollView* v = midAnimation(0.5);
    v->stopAllActions();
    EXPECT_EQ(v->container()->actionByTag(ScrollView::kOffsetActionTag), nullptr);
    EXPECT_EQ(scrolls_.offsets.back(), Point(0, -200));  // where it stopped
    advance(1);
    EXPECT_EQ(v->offset(), Point(0, -200));

    engine().touches().touchBegan(1, kInside);
    engine().touches().touchMoved(1, kInside + Point(0, 10));
    // The finger is still down. The first move took the offset to -190, and the later move of 50
    // must now be ignored although the touch has not ended.
    v->stopAllActions();
    engine().touches().touchMoved(1, kInside + Point(0, 60));
    engine().touches().touchEnded(1, kInside + Point(0, 60));
    EXPECT_EQ(v->offset(), Point(0, -190));
    drag(kInside, {{0, 10}});  // the next touch is followed again
    EXPECT_EQ(v->offset(), Point(0, -180));
}

TEST_F(ScrollViewTest, ATouchInTheViewStopsTheAnimation) {
    ScrollView* v = midAnimation(0.25);
    drag(kInside, {{0, 20}});
    advance(1);
    // Stopped at -300, then dragged by 20. An animation still running would have reached 0 in the
    // second that follows.
    EXPECT_EQ(v->offset(), Point(0, -280));
}

TEST_F(ScrollViewTest, AViewFreedMidAnimationLeavesNoCallbackOnItsContainer) {
    // The test's own hold on the container, so it can be inspected once the view is gone.
    lumen::RefPtr<Node> content = Node::create();
    content->setContentSize(Size(100, 600));
    ScrollView* v = ScrollView::create(Size(100, 200), content.get());
    scene()->addChild(v);
    v->animateOffset(Point(0, -100), 1);
    v->detach(false);  // no cleanup: the container's actions stay
    engine().step(0);  // and the pool lets the view go
    ASSERT_EQ(content->parent(), nullptr);
    // Back on the stage, its leftover actions can run again.
    scene()->addChild(content.get());
    // Goes well past the one-second animation, so a callback aimed at the freed view would run
    // here.
    advance(2);
    EXPECT_EQ(content->runningActionCount(), 0u);
}
