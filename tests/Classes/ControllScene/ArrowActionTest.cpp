// The guide's pointing hand keeps moving: its timeline plays again each
// time a run ends, from the packaged "anjianshoushi".
#include "ControllScene/ArrowAction.h"
#include "support/PackagedAssetsTest.h"

class ArrowActionTest : public PackagedAssetsTest {};

TEST_F(ArrowActionTest, TheHandReplaysItsTimelineForEver) {
    ArrowAction* hand = ArrowAction::createHand();
    ASSERT_NE(hand, nullptr);
    lumen::Timelines* timelines = hand->getAnimationManager();
    ASSERT_NE(timelines, nullptr);
    ASSERT_TRUE(timelines->has(ArrowAction::kLoopTimeline));
    putOnStage(hand);
    lumen::Node* sprite = findMember(hand, "hand");
    ASSERT_NE(sprite, nullptr);

    // Several runs of the timeline: at every moment it is playing, and the
    // hand moves within each run.
    const lumen::Point rest = sprite->position();
    bool moved = false;
    for (int frame = 0; frame < 5 * 60; ++frame) {
        stepFrames(1);
        ASSERT_EQ(timelines->running(), ArrowAction::kLoopTimeline) << "frame " << frame;
        moved = moved || !(sprite->position() == rest);
    }
    EXPECT_TRUE(moved);

    // A run ended at once starts again from its beginning.
    timelines->finishRunning();
    EXPECT_EQ(timelines->running(), ArrowAction::kLoopTimeline);
    EXPECT_FLOAT_EQ(timelines->elapsed(), 0.0f);
}
