/*
 * Sends simulated touches through the engine's dispatcher and checks which layers hear them and in
 * what order. Pads on the scene append "name event" lines to one log, so comparing the whole log
 * shows both the order of the calls and who was left out. One-by-one pads are asked by priority,
 * and their answers decide who gets the rest of the touch; pads in the default mode get what was
 * not swallowed. Other tests cover registration on the stage, the back key and a touch's
 * positions.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::Layer;
using lumen::Point;
using lumen::Touch;

namespace {

// A one-by-one or all-at-once layer that records what it sees.
class Pad : public Layer {
public:
    Pad(std::vector<std::string>* log, std::string name, bool claims = true)
        : log_(log), name_(std::move(name)), claims_(claims) {}
    bool onTouchBegan(Touch*) override {
        log_->push_back(name_ + " began");
        // Runs after the line is logged and before the answer is given, so a test can change
        // registrations in the middle of a dispatch. The pad must still be alive when the hook
        // returns, because claims_ is read next.
        if (onBegan) onBegan();
        return claims_;
    }
    void onTouchMoved(Touch*) override { log_->push_back(name_ + " moved"); }
    void onTouchEnded(Touch*) override { log_->push_back(name_ + " ended"); }
    void onTouchesBegan(const std::vector<Touch*>&) override { log_->push_back(name_ + " all-began"); }
    void onTouchesEnded(const std::vector<Touch*>&) override { log_->push_back(name_ + " all-ended"); }
    std::function<void()> onBegan;

private:
    std::vector<std::string>* log_;
    std::string name_;
    bool claims_;
};

}  // namespace

class TouchDispatcherTest : public EngineTest {
protected:
    // A layer on the stage with one-by-one touch at a priority.
    Pad* pad(const std::string& name, int priority, bool swallows = true, bool claims = true) {
        auto* p = lumen::make<Pad>(&log_lines_, name, claims);
        p->setTouchMode(Layer::TouchMode::OneByOne);
        p->setTouchPriority(priority);
        p->setSwallowsTouches(swallows);
        p->setTouchEnabled(true);
        // Layers register only on the stage, so this call, not setTouchEnabled above, registers
        // the pad, and the order of pad() calls is the order of registration.
        scene()->addChild(p);
        return p;
    }
    // Sets no touch mode or priority, so the layer stays in the default mode, which delivers
    // through the onTouches callbacks.
    Pad* standard(const std::string& name) {
        auto* p = lumen::make<Pad>(&log_lines_, name);
        p->setTouchEnabled(true);
        scene()->addChild(p);
        return p;
    }
    void tap(Point p = Point(10, 10)) {
        engine().touches().touchBegan(1, p);
        engine().touches().touchEnded(1, p);
    }
    std::vector<std::string> log_lines_;
};

TEST_F(TouchDispatcherTest, AscendingPriorityThenTheLaterRegistrationFirst) {
    pad("page", 0, false, false);
    pad("popup", 0, false, false);
    pad("guide", -128, false, false);
    pad("late", 5, false, false);
    engine().touches().touchBegan(1, Point(1, 1));
    // None of the four claims, so the touch passes through all of them: -128, then the two at 0
    // with the later one first, then 5.
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"guide began", "popup began", "page began", "late began"}));
}

TEST_F(TouchDispatcherTest, ASwallowingClaimerHidesTheTouchFromEveryoneAfter) {
    standard("screen");
    pad("page", 0);
    pad("popup", 0);  // registered later, so asked first
    tap();
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"popup began", "popup ended"}));
}

TEST_F(TouchDispatcherTest, NonSwallowingClaimersShareTheTouchWithLaterHandlers) {
    standard("screen");
    pad("list", 0, true);
    pad("icon", 0, false);
    // The icon was registered last and is asked first; it claims without swallowing, so the list
    // is asked as well and the call returns both claimers.
    auto claimed = engine().touches().touchBegan(1, Point(5, 5));
    engine().touches().touchMoved(1, Point(5, 30));
    engine().touches().touchEnded(1, Point(5, 30));
    EXPECT_EQ(claimed.size(), 2u);
    // The list swallows, so the all-at-once screen never sees it.
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"icon began", "list began", "icon moved", "list moved",
                                                    "icon ended", "list ended"}));
}

TEST_F(TouchDispatcherTest, UnclaimedTouchesReachAllAtOnceHandlers) {
    standard("screen");
    // Swallowing takes effect only with a claim: this pad would swallow but declines, so it gets
    // no end and the touch goes on to the screen.
    pad("decline", 0, true, false);
    tap();
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"decline began", "screen all-began", "screen all-ended"}));
}

TEST_F(TouchDispatcherTest, RegistrationChangesDuringATouchWaitForTheNextEvent) {
    Pad* page = pad("page", 0, true, false);
    Pad* popup = nullptr;
    page->onBegan = [&] {
        if (popup == nullptr) popup = pad("popup", 0);  // opens a popup from a touch
    };
    tap();
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"page began"}));
    log_lines_.clear();
    tap();
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"popup began", "popup ended"}));

    // A handler removed during a dispatch is not asked again in it.
    log_lines_.clear();
    popup->onBegan = [&] { page->setTouchEnabled(false); };
    // With swallowing off, only the removal can keep the page from being asked; otherwise the log
    // would look the same without it.
    popup->setSwallowsTouches(false);
    tap();
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"popup began", "popup ended"}));
}

TEST_F(TouchDispatcherTest, LayersRegisterOnlyOnTheStageAndFreedOwnersAreDropped) {
    Pad* p = pad("p", 0);
    EXPECT_TRUE(engine().touches().isRegistered(p));
    // This count keeps p alive while it is off the stage, until the release below.
    p->retain();
    p->detach(false);
    EXPECT_FALSE(engine().touches().isRegistered(p));
    scene()->addChild(p);
    EXPECT_TRUE(engine().touches().isRegistered(p));
    p->setTouchEnabled(false);
    EXPECT_FALSE(engine().touches().isRegistered(p));
    p->setTouchEnabled(true);
    p->detach(true);
    engine().touches().touchBegan(1, Point(1, 1));  // claimed by nobody
    p->release();
    EXPECT_EQ(engine().touches().handlerCount(), 0u);
    EXPECT_TRUE(engine().touches().touchEnded(1, Point(1, 1)).empty());
}

TEST_F(TouchDispatcherTest, BackKeyGoesToKeypadLayersOnTheStage) {
    class KeyLayer : public Layer {
    public:
        void onBackKey() override { ++presses; }
        int presses = 0;
    };
    auto* layer = lumen::make<KeyLayer>();
    layer->setKeypadEnabled(true);
    EXPECT_EQ(engine().keypad().pressBack(), 0u);  // not on the stage yet
    scene()->addChild(layer);
    EXPECT_EQ(engine().keypad().pressBack(), 1u);
    EXPECT_EQ(layer->presses, 1);
    layer->setKeypadEnabled(false);
    EXPECT_EQ(engine().keypad().pressBack(), 0u);
}

TEST_F(TouchDispatcherTest, TouchCarriesStartPreviousAndDelta) {
    class Tracker : public Layer {
    public:
        bool onTouchBegan(Touch*) override { return true; }
        void onTouchMoved(Touch* t) override {
            start = t->startLocation();
            previous = t->previousLocation();
            delta = t->delta();
        }
        Point start, previous, delta;
    };
    auto* t = lumen::make<Tracker>();
    t->setTouchMode(Layer::TouchMode::OneByOne);
    t->setTouchEnabled(true);
    scene()->addChild(t);
    engine().touches().touchBegan(3, Point(10, 10));
    engine().touches().touchMoved(3, Point(15, 12));
    engine().touches().touchMoved(3, Point(25, 20));
    EXPECT_EQ(t->start, Point(10, 10));
    EXPECT_EQ(t->previous, Point(15, 12));
    // From (15, 12) to (25, 20) is (10, 8): the delta is measured from the previous location, not
    // from the start, which would give (15, 10).
    EXPECT_EQ(t->delta, Point(10, 8));
}

TEST_F(TouchDispatcherTest, AClaimCountsEvenWhenTheClaimerLeavesDuringIt) {
    pad("page", 0);
    // Registered after the page at the same priority, the popup is asked first. It swallows by
    // default and still returns true after detaching itself, which stops the touch before the
    // page.
    Pad* popup = pad("popup", 0);
    popup->onBegan = [&] { popup->detach(true); };  // closes on the touch
    auto claimed = engine().touches().touchBegan(1, lumen::Point(5, 5));
    engine().touches().touchEnded(1, lumen::Point(5, 5));
    EXPECT_TRUE(claimed.empty());                                      // no longer registered, gets nothing more
    EXPECT_EQ(log_lines_, (std::vector<std::string>{"popup began"}));  // but the page never saw it
}
