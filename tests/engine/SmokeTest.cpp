/*
 * Checks that the fixture's engine starts with a 320x480 window size.
 */
#include "support/EngineTest.h"

TEST_F(EngineTest, Smoke) { EXPECT_EQ(engine().director().winSize(), lumen::Size(320, 480)); }
