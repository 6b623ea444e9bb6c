// The guide's touch region on the manual clock: the dimmers around the
// hole, the hand, the half second before it takes a touch, the one post of
// "Action_Region_Click", and its claim on touches over the guide layer.
#include <string>
#include <vector>

#include "ControllScene/ActionRegionLayer.h"
#include "ControllScene/ArrowAction.h"
#include "NotificationNames.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

namespace {

// A layer that claims every touch at a priority and counts the begins.
class CountingLayer : public lumen::Layer {
public:
    static CountingLayer* create(int priority) {
        CountingLayer* layer = lumen::createNode<CountingLayer>();
        layer->setTouchEnabled(true);
        layer->setTouchMode(TouchMode::OneByOne);
        layer->setTouchPriority(priority);
        layer->setSwallowsTouches(true);
        return layer;
    }
    bool onTouchBegan(lumen::Touch*) override {
        // Returning true claims the touch, so the count rises once for each touch that gets as far
        // as this layer.
        ++begins;
        return true;
    }
    int begins = 0;
};

// Takes the position as the rectangle's origin, which suits nodes placed by their lower left
// corner, as the dimmers are.
lumen::Rect rectOf(lumen::Node* node) { return lumen::Rect(node->position(), node->contentSize()); }

}  // namespace

class ActionRegionLayerTest : public PackagedAssetsTest {
protected:
    // The recorder listens before any region exists, so no post can be missed.
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        clicks_ = NotificationRecorder::create({Action_Region_Click});
    }
    // Puts a new region on the stage, which also starts its arming time. The check is an EXPECT
    // because a fatal assertion cannot be used in a function that returns a value.
    ActionRegionLayer* region(const lumen::Rect& hole) {
        ActionRegionLayer* layer = ActionRegionLayer::create_rect(hole);
        EXPECT_NE(layer, nullptr);
        putOnStage(layer);
        return layer;
    }
    // Collects the dimmers in child order. The layout test compares them by index, so the region
    // has to add them as above, below, left, right.
    static std::vector<lumen::ColorLayer*> dimmers(lumen::Node* layer) {
        std::vector<lumen::ColorLayer*> out;
        for (lumen::Node* child : layer->children()) {
            if (auto* dimmer = dynamic_cast<lumen::ColorLayer*>(child)) out.push_back(dimmer);
        }
        return out;
    }

    lumen::RefPtr<NotificationRecorder> clicks_;
};

TEST_F(ActionRegionLayerTest, TheScreenIsDimmedAroundTheHoleAndTheHandPointsAtItsCentre) {
    struct Case {
        const char* name;
        lumen::Rect hole;
        std::vector<lumen::Rect> dimmed;  // above, below, left, right
        bool hand;
        lumen::Point handAt;
    };
    // The frame is 320 x 480.
    const Case cases[] = {
        {"a hole in the middle",
         lumen::Rect(100, 200, 80, 40),
         {lumen::Rect(0, 240, 320, 240), lumen::Rect(0, 0, 320, 200), lumen::Rect(0, 200, 100, 40),
          lumen::Rect(180, 200, 140, 40)},
         true,
         lumen::Point(140, 220)},
        {"a hole at the lower left corner",
         lumen::Rect(0, 0, 120, 60),
         {lumen::Rect(0, 60, 320, 420), lumen::Rect(0, 0, 320, 0), lumen::Rect(0, 0, 0, 60),
          lumen::Rect(120, 0, 200, 60)},
         true,
         lumen::Point(60, 30)},
        {"a hole along the right edge",
         lumen::Rect(240, 400, 80, 80),
         {lumen::Rect(0, 480, 320, 0), lumen::Rect(0, 0, 320, 400), lumen::Rect(0, 400, 240, 80),
          lumen::Rect(320, 400, 0, 80)},
         true,
         lumen::Point(280, 440)},
        {"a hole reaching past the window: no dimmer of a negative size",
         lumen::Rect(280, 450, 80, 60),
         {lumen::Rect(0, 510, 320, 0), lumen::Rect(0, 0, 320, 450), lumen::Rect(0, 450, 280, 60),
          lumen::Rect(360, 450, 0, 60)},
         true,
         lumen::Point(320, 480)},
        {"the zero hole: the whole screen, no hand",
         lumen::Rect(),
         {lumen::Rect(0, 0, 320, 480), lumen::Rect(0, 0, 320, 0), lumen::Rect(0, 0, 0, 0), lumen::Rect(0, 0, 320, 0)},
         false,
         {}},
        {"no width: no hand",
         lumen::Rect(100, 200, 0, 40),
         {lumen::Rect(0, 240, 320, 240), lumen::Rect(0, 0, 320, 200), lumen::Rect(0, 200, 100, 40),
          lumen::Rect(100, 200, 220, 40)},
         false,
         {}},
        {"no height: no hand",
         lumen::Rect(100, 200, 80, 0),
         {lumen::Rect(0, 200, 320, 280), lumen::Rect(0, 0, 320, 200), lumen::Rect(0, 200, 100, 0),
          lumen::Rect(180, 200, 140, 0)},
         false,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActionRegionLayer* layer = region(c.hole);
        EXPECT_EQ(layer->get_view_rect(), c.hole);
        std::vector<lumen::ColorLayer*> dims = dimmers(layer);
        // Fatal on purpose, because the loop below uses the same index for dims and c.dimmed.
        ASSERT_EQ(dims.size(), 4u);
        for (size_t i = 0; i < dims.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(rectOf(dims[i]), c.dimmed[i]);
            EXPECT_EQ(dims[i]->fill(), lumen::Color4B(0, 0, 0, 160));
        }
        std::vector<ArrowAction*> hands;
        for (lumen::Node* child : layer->children()) {
            if (auto* hand = dynamic_cast<ArrowAction*>(child)) hands.push_back(hand);
        }
        // Also fatal, since hands[0] is read below whenever the case expects a hand.
        ASSERT_EQ(hands.size(), c.hand ? 1u : 0u);
        EXPECT_EQ(layer->arrow(), c.hand ? hands[0] : nullptr);
        if (c.hand) {
            EXPECT_EQ(hands[0]->position(), c.handAt);
            EXPECT_EQ(hands[0]->z(), 1);
            // The hand must be drawn over the dimmers, so its order has to be the higher one.
            EXPECT_GT(hands[0]->z(), dims[0]->z());
        }
        // Each case leaves the stage without its region, so the next one is measured alone.
        layer->parent()->removeChild(layer);
    }
}

TEST_F(ActionRegionLayerTest, ItArmsHalfASecondAfterEnteringTheStage) {
    ActionRegionLayer* layer = region(lumen::Rect(100, 200, 80, 40));
    EXPECT_FALSE(layer->armed());
    // 0.49 s is just short of the half second, and the further 0.01 s completes it, which pins the
    // delay from both sides.
    advance(0.49);
    EXPECT_FALSE(layer->armed());
    advance(0.01);
    EXPECT_TRUE(layer->armed());
}

TEST_F(ActionRegionLayerTest, ATouchEndPostsOnceWhereTheRegionTakesIt) {
    struct Tap {
        double after;  // seconds waited before the tap
        lumen::Point at;
        // The count is cumulative within a case, so a tap that must post nothing repeats the
        // number of the tap before it.
        size_t posts;  // "Action_Region_Click" posted so far
    };
    struct Case {
        const char* name;
        lumen::Rect hole;
        std::vector<Tap> taps;
    };
    // Covers x from 100 to 180 and y from 200 to 240. The tap at (180, 240) is its upper right
    // corner and still counts, while (99, 220) lies one point outside the left edge.
    const lumen::Rect middle(100, 200, 80, 40);
    // Waits add up from the moment the region enters the stage: in the first case 0.3 s is too
    // early, and 0.3 + 0.2 = 0.5 s is enough. Once a region has posted, later taps on it add
    // nothing, even a second afterwards. A hole with no width or no height takes a tap at any
    // point.
    const Case cases[] = {
        {"inside, before it is armed and then after", middle, {{0.3, {140, 220}, 0}, {0.2, {140, 220}, 1}}},
        {"on the hole's edge", middle, {{0.5, {180, 240}, 1}}},
        {"outside, then inside", middle, {{0.5, {20, 20}, 0}, {0.0, {99, 220}, 0}, {0.0, {140, 220}, 1}}},
        {"a second tap inside", middle, {{0.5, {140, 220}, 1}, {0.0, {150, 210}, 1}, {1.0, {140, 220}, 1}}},
        {"the zero hole: anywhere", lumen::Rect(), {{0.5, {5, 470}, 1}, {0.0, {160, 240}, 1}}},
        {"a hole of no width: anywhere", lumen::Rect(100, 200, 0, 40), {{0.5, {300, 10}, 1}}},
        {"a hole of no height: anywhere", lumen::Rect(100, 200, 80, 0), {{0.5, {300, 10}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves all cases, so its count has to start again at zero for each.
        clicks_->clear();
        ActionRegionLayer* layer = region(c.hole);
        for (const Tap& t : c.taps) {
            advance(t.after);
            tap(t.at);
            EXPECT_EQ(clicks_->count(Action_Region_Click), t.posts) << "tap at " << t.at.x << "," << t.at.y;
        }
        // A region left on the stage could go on claiming the touches meant for the next case's
        // region.
        layer->parent()->removeChild(layer);
    }
}

TEST_F(ActionRegionLayerTest, ATouchThatEndsInsideAfterArmingCountsWhereverItBegan) {
    region(lumen::Rect(100, 200, 80, 40));
    touchBegin(lumen::Point(10, 10));
    // The half second passes while the finger is down. The touch began outside the hole and before
    // arming, so the post shows that the place and time of its end decide.
    advance(0.5);
    touchEnd(lumen::Point(140, 220));
    EXPECT_EQ(clicks_->count(Action_Region_Click), 1u);
}

TEST_F(ActionRegionLayerTest, TheRegionClaimsAndSwallowsTouchesBeforeTheGuideLayer) {
    // The guide layer registers at the same priority before its region; a
    // screen's control below registers at 0.
    CountingLayer* screen = CountingLayer::create(0);
    putOnStage(screen);
    CountingLayer* guide = CountingLayer::create(ActionRegionLayer::kTouchPriority);
    putOnStage(guide, nullptr, 10000);
    ActionRegionLayer* layer = ActionRegionLayer::create_rect(lumen::Rect(100, 200, 80, 40));
    ASSERT_NE(layer, nullptr);
    // The region becomes a child of the guide layer, as in a real guide step, and registers after
    // it at the same priority. It must still be asked first.
    putOnStage(layer, guide, 1);

    // The waits add up to an unarmed pass at 0 s and an armed one at 0.5 s.
    for (double wait : {0.0, 0.5}) {
        SCOPED_TRACE(wait);
        advance(wait);
        for (lumen::Point at : {lumen::Point(140, 220), lumen::Point(10, 10)}) {
            std::vector<lumen::Ref*> claimed = tap(at);
            // The region claims the touch in all four combinations, including outside the hole and
            // before arming, so nothing beneath it reacts while a step is shown.
            EXPECT_EQ(claimed, std::vector<lumen::Ref*>{layer});
        }
    }
    EXPECT_EQ(guide->begins, 0);
    EXPECT_EQ(screen->begins, 0);
    // Of the four taps, just the one at (140, 220) after the half second is both armed and inside
    // the hole.
    EXPECT_EQ(clicks_->count(Action_Region_Click), 1u);

    // Once the step's region goes, the guide layer takes the touches again.
    layer->parent()->removeChild(layer);
    EXPECT_EQ(tap(lumen::Point(140, 220)), std::vector<lumen::Ref*>{guide});
    EXPECT_EQ(guide->begins, 1);
    // The guide layer swallows the touch in its turn, so the screen's control still sees nothing.
    EXPECT_EQ(screen->begins, 0);
}
