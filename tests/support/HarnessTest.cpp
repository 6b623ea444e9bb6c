// The test harness itself: the recorder, thread posting and the time helpers
// that every screen test leans on.
#include "NotificationNames.h"
#include "support/EngineTest.h"
#include "support/NotificationRecorder.h"

using HarnessTest = EngineTest;

TEST_F(HarnessTest, RecorderKeepsPostsInOrderAndReadsStateDuringDelivery) {
    lumen::RefPtr<NotificationRecorder> recorder = NotificationRecorder::create({ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE});
    int level = 1;
    std::vector<int> seen;
    recorder->onPost = [&](const std::string&, lumen::Ref*) { seen.push_back(level); };
    auto& center = engine().notifications();
    center.post(ROLE_INFO_UP_LEVEL);
    level = 2;
    center.post(ROLE_INFO_CHANGE, lumen::Integer::create(2));
    center.post("OTHER");
    EXPECT_EQ(recorder->names(), (std::vector<std::string>{ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE}));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(lumen::as<lumen::Integer>(recorder->posts()[1].object.get())->value(), 2);
    EXPECT_EQ(recorder->count(ROLE_INFO_CHANGE), 1u);
}

TEST_F(HarnessTest, WorkPostedFromAnotherThreadRunsAtTheNextStep) {
    bool ran = false;
    postFromThread([&] { ran = engine().isEngineThread(); });
    EXPECT_FALSE(ran);
    stepFrames(1);
    EXPECT_TRUE(ran);
}

TEST_F(HarnessTest, RunUntilStopsAtTheConditionOrTheTimeout) {
    int64_t start = engine().elapsedMicros();
    EXPECT_TRUE(runUntil([&] { return engine().elapsedMicros() - start >= 500000; }));
    EXPECT_FALSE(runUntil([] { return false; }, 0.25));
    EXPECT_LT(engine().elapsedMicros() - start, 800000);
}
