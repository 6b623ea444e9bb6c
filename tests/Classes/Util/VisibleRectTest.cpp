/*
 * Checks that the visible rectangle is worked out once and then kept: a new frame size has no
 * effect until reset() drops the copy, after which 640 x 1136 gives 320 x 568.
 */
#include "Util/VisibleRect.h"
#include "support/EngineTest.h"

using VisibleRectTest = EngineTest;

TEST_F(VisibleRectTest, TheFirstUseFixesTheRectangleForTheRun) {
    lumen::Rect rect = VisibleRect::getVisibleRect();
    EXPECT_EQ(rect.origin.x, 0);
    EXPECT_EQ(rect.origin.y, 0);
    EXPECT_EQ(rect.size.width, 320);
    EXPECT_EQ(rect.size.height, 480);

    // A later change of the frame does not move the cached rectangle.
    engine().view().setFrameSize(lumen::Size(640, 1136));
    EXPECT_EQ(VisibleRect::getWinSize().width, 320);
    EXPECT_EQ(VisibleRect::getWinSize().height, 480);

    VisibleRect::reset();
    EXPECT_EQ(VisibleRect::getWinSize().width, 320);
    EXPECT_EQ(VisibleRect::getWinSize().height, 568);
}
