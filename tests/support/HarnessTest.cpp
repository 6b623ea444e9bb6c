// The test harness itself: the recorder, thread posting and the time helpers
// that every screen test leans on.
#include "NotificationNames.h"
#include "support/EngineTest.h"
#include "support/NotificationRecorder.h"
#include "support/ThreadedEngineTest.h"

using HarnessTest = ThreadedEngineTest;

// The callback stores the value that level has at the moment of delivery. Seeing 1 and then 2
// shows that a post reaches its observer before post returns; a delivery put off to a later step
// would have read 2 for both.
TEST_F(HarnessTest, RecorderKeepsPostsInOrderAndReadsStateDuringDelivery) {
    lumen::RefPtr<NotificationRecorder> recorder = NotificationRecorder::create({ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE});
    int level = 1;
    std::vector<int> seen;
    recorder->onPost = [&](const std::string&, lumen::Ref*) { seen.push_back(level); };
    auto& center = engine().notifications();
    center.post(ROLE_INFO_UP_LEVEL);
    level = 2;
    center.post(ROLE_INFO_CHANGE, lumen::Integer::create(2));
    // The recorder was not created for this name, so the post must leave no trace: the lists
    // compared below keep two entries.
    center.post("OTHER");
    EXPECT_EQ(recorder->names(), (std::vector<std::string>{ROLE_INFO_UP_LEVEL, ROLE_INFO_CHANGE}));
    EXPECT_EQ(seen, (std::vector<int>{1, 2}));
    EXPECT_EQ(lumen::as<lumen::Integer>(recorder->posts()[1].object.get())->value(), 2);
    EXPECT_EQ(recorder->count(ROLE_INFO_CHANGE), 1u);
}

// The posted closure stores the answer of isEngineThread, not just true, so the last check fails
// both when the work never ran and when it ran on the posting thread.
TEST_F(HarnessTest, WorkPostedFromAnotherThreadRunsAtTheNextStep) {
    bool ran = false;
    postFromThread([&] { ran = engine().isEngineThread(); });
    EXPECT_FALSE(ran);
    stepFrames(1);
    EXPECT_TRUE(ran);
}

// Measures engine time in microseconds. The first call needs 500000 to pass, the second gives up
// after 0.25 seconds, about 250000 more. The sum of 750000 leaves 50000 below the limit for the
// frames in which each call overshoots its mark.
TEST_F(HarnessTest, RunUntilStopsAtTheConditionOrTheTimeout) {
    int64_t start = engine().elapsedMicros();
    EXPECT_TRUE(runUntil([&] { return engine().elapsedMicros() - start >= 500000; }));
    EXPECT_FALSE(runUntil([] { return false; }, 0.25));
    EXPECT_LT(engine().elapsedMicros() - start, 800000);
}

// Each row declares checks, logs check lines and lists the faults expected. Their order matters,
// since checkFaults puts uncovered lines before unmet declarations: with "at" declared and
// "append" logged, the fault about the append line comes first and "saw 0" for the declaration
// second.
TEST_F(HarnessTest, OnlyDeclaredCheckLinesPassAndTheirCountsMustBeMet) {
    struct Declared {
        const char* file;
        const char* function;
        size_t times;
    };
    struct Case {
        const char* name;
        std::vector<Declared> declared;
        std::vector<const char*> logged;  // "<file>:<function>" of each check line
        bool clearBetween;
        std::vector<std::string> faults;  // a fragment of each fault, in order
    };
    const std::vector<Case> cases = {
        {"declared and logged", {{"Array.cpp", "at", 1}}, {"engine/base/Array.cpp:at"}, false, {}},
        {"not declared", {}, {"engine/base/Array.cpp:at"}, false, {"does not expect: engine/base/Array.cpp"}},
        {"fewer than declared", {{"Array.cpp", "at", 2}}, {"engine/base/Array.cpp:at"}, false, {"expected 2"}},
        {"more than declared",
         {{"Array.cpp", "at", 1}},
         {"engine/base/Array.cpp:at", "engine/base/Array.cpp:at"},
         false,
         {"expected 1"}},
        {"declarations add up",
         {{"Array.cpp", "at", 1}, {"Array.cpp", "at", 1}},
         {"engine/base/Array.cpp:at", "engine/base/Array.cpp:at"},
         false,
         {}},
        {"another function of the file",
         {{"Array.cpp", "at", 1}},
         {"engine/base/Array.cpp:append"},
         false,
         {"function:append", "saw 0"}},
        {"another file ending the same",
         {{"Array.cpp", "at", 1}},
         {"game/MyArray.cpp:at"},
         false,
         {"MyArray.cpp", "saw 0"}},
        {"a clear keeps them", {}, {"engine/base/Array.cpp:at"}, true, {"does not expect"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case, so that no line or declaration of one case counts in the next.
        LogCapture capture;
        for (const auto& d : c.declared) capture.expectCheck(d.file, d.function, d.times);
        for (const char* source : c.logged) {
            std::string text(source);
            // The source is split at its first colon: "engine/base/Array.cpp:at" gives the path
            // "engine/base/Array.cpp" and the function "at". The line number 7 is arbitrary, as no
            // expected fragment contains it.
            size_t colon = text.find(':');
            lumen::logCheck(text.substr(0, colon).c_str(), text.substr(colon + 1).c_str(), 7);
        }
        if (c.clearBetween) capture.clear();
        std::vector<std::string> faults = capture.checkFaults();
        // A fatal assertion, because the loop below indexes the expected faults by the position of
        // the actual ones and would read past their end if there were more actual ones.
        ASSERT_EQ(faults.size(), c.faults.size());
        for (size_t i = 0; i < faults.size(); ++i)
            EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
    }
}
