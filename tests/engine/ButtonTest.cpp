/*
 * Sends touches straight to the engine's dispatcher and checks which nodes claim them and which
 * events the button passes on. The fixture puts one button on a screen layer, and that layer's
 * handler writes down each event with its sender, so tests compare whole event lists in order.
 * Only events in the mask given to addHandler reach the handler. Other tests cover what makes a
 * button claim a touch, whether it keeps the touch from the layer behind it, and events fired from
 * code.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::Button;
using lumen::Point;

namespace {

class Screen : public lumen::Layer {
public:
    void on_ok_click(Ref* sender, unsigned event) {
        events.push_back(event);
        senders.push_back(sender);
    }
    // Grows in step with senders: the same index in both belongs to one call.
    std::vector<unsigned> events;
    std::vector<Ref*> senders;
};

}  // namespace

class ButtonTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        screen_ = lumen::make<Screen>();
        scene()->addChild(screen_);
        button_ = Button::create("OK");
        button_->setPreferredSize(lumen::Size(90, 36));
        button_->setPosition(160, 60);  // spans (115..205, 42..78)
        // Dragging inside is left out of this mask on purpose for the tests below: such an event
        // must not show up in the list.
        button_->addHandler(screen_, control_selector(Screen::on_ok_click),
                            lumen::kTouchDown | lumen::kUpInside | lumen::kUpOutside | lumen::kDragOutside);
        screen_->addChild(button_);
    }
    // One whole touch with a single move straight to the release point. Returns the nodes that
    // claimed it when it began.
    std::vector<lumen::Ref*> press(Point at, Point release) {
        auto claimed = engine().touches().touchBegan(1, at);
        engine().touches().touchMoved(1, release);
        engine().touches().touchEnded(1, release);
        return claimed;
    }
    Screen* screen_ = nullptr;
    Button* button_ = nullptr;
};

TEST_F(ButtonTest, EventsFollowTheFinger) {
    auto claimed = press(Point(160, 60), Point(200, 70));
    ASSERT_EQ(claimed.size(), 1u);
    EXPECT_EQ(claimed[0], button_);
    // The move to (200, 70) stays within the button and is a drag inside, which the mask filters
    // out, so only two events remain.
    EXPECT_EQ(screen_->events, (std::vector<unsigned>{lumen::kTouchDown, lumen::kUpInside}));
    EXPECT_EQ(screen_->senders[0], button_);

    screen_->events.clear();
    press(Point(116, 43), Point(300, 300));  // dragged off before release
    // The move off the button gives the drag outside, the release there the up outside.
    EXPECT_EQ(screen_->events, (std::vector<unsigned>{lumen::kTouchDown, lumen::kDragOutside, lumen::kUpOutside}));
    EXPECT_FALSE(button_->highlighted());
}

TEST_F(ButtonTest, ClaimsOnlyWhenItAndItsAncestorsCanBeTouched) {
    struct Case {
        const char* name;
        std::function<void(Button*, lumen::Node*)> set;
        Point at;
        bool claimed;
    };
    // Each case changes one thing from the state reset in the loop. The edge itself counts as
    // inside: x = 205 is claimed, 206 is not. A parent moved by 100 takes the button's centre from
    // 160 to 260. At scale 2 it spans 70..250 by 24..96, so (250, 90) hits it.
    const std::vector<Case> cases = {
        {"inside", [](Button*, lumen::Node*) {}, Point(160, 60), true},
        {"on the edge", [](Button*, lumen::Node*) {}, Point(205, 78), true},
        {"outside", [](Button*, lumen::Node*) {}, Point(206, 60), false},
        {"disabled", [](Button* b, lumen::Node*) { b->setEnabled(false); }, Point(160, 60), false},
        {"touch off", [](Button* b, lumen::Node*) { b->setTouchEnabled(false); }, Point(160, 60), false},
        {"hidden", [](Button* b, lumen::Node*) { b->setVisible(false); }, Point(160, 60), false},
        {"hidden parent", [](Button*, lumen::Node* p) { p->setVisible(false); }, Point(160, 60), false},
        {"moved parent", [](Button*, lumen::Node* p) { p->setPosition(100, 0); }, Point(260, 60), true},
        {"scaled", [](Button* b, lumen::Node*) { b->setScale(2); }, Point(250, 90), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one button and screen, so everything a case may change is put back
        // first.
        button_->setEnabled(true);
        button_->setTouchEnabled(true);
        button_->setVisible(true);
        button_->setScale(1);
        screen_->setVisible(true);
        screen_->setPosition(0, 0);
        c.set(button_, screen_);
        EXPECT_EQ(engine().touches().touchBegan(1, c.at).size(), c.claimed ? 1u : 0u);
        // Ends the touch so that the next case can begin another with the same id.
        engine().touches().touchCancelled(1);
    }
}

TEST_F(ButtonTest, ZoomOnTouchDownIsTheSwallowFlagReadOnEnter) {
    auto* below = lumen::make<Screen>();
    below->setTouchMode(lumen::Layer::TouchMode::OneByOne);
    below->setTouchEnabled(true);
    // The layer registers before the button (a parent before its children),
    // so the button is asked first.
    class Claimer : public lumen::Layer {
    public:
        // Claims every touch it is offered, so whether it appears among the claimants depends only
        // on the button in front of it.
        bool onTouchBegan(lumen::Touch*) override { return true; }
    };
    auto* list = lumen::make<Claimer>();
    list->setTouchMode(lumen::Layer::TouchMode::OneByOne);
    list->setTouchEnabled(true);
    auto* icon = Button::create("icon");
    icon->setPreferredSize(lumen::Size(50, 50));
    icon->setPosition(100, 300);
    // Has to be set before the list goes on the stage, since the button reads it on entering.
    icon->setZoomOnTouchDown(false);
    list->addChild(icon);
    scene()->addChild(list);
    EXPECT_EQ(engine().touches().touchBegan(2, Point(100, 300)).size(), 2u);  // icon and list
    engine().touches().touchCancelled(2);

    icon->setZoomOnTouchDown(true);  // read only when it enters again
    EXPECT_EQ(engine().touches().touchBegan(2, Point(100, 300)).size(), 2u);
    engine().touches().touchCancelled(2);
    // Detaching gives up the parent's count, which may be the last, so one is held until the list
    // takes the icon back.
    icon->retain();
    icon->detach(false);
    list->addChild(icon);
    icon->release();
    // Having entered again with the flag on, the icon swallows the touch and the list is not
    // asked.
    EXPECT_EQ(engine().touches().touchBegan(2, Point(100, 300)).size(), 1u);
}

TEST_F(ButtonTest, FireFromCodeCallsTheHandlersOfThatEvent) {
    // No touch is needed, but the mask still applies, as the next call shows.
    button_->fire(lumen::kUpInside);
    button_->fire(lumen::kDragInside);  // not in the mask
    EXPECT_EQ(screen_->events, (std::vector<unsigned>{lumen::kUpInside}));
}
