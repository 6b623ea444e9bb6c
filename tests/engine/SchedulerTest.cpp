/*
 * Checks timers against an engine clock that the tests move themselves, so call times can be
 * compared exactly in microseconds. Recorders note the clock and the dt of each call; step() runs
 * one frame of a given length, and advance() covers a span in frames. The fixture keeps its
 * recorders alive for the whole test, while the tests about freed targets create and release their
 * own.
 */
#include <functional>
#include <vector>

#include "support/EngineTest.h"

using lumen::Scheduler;

namespace {

struct Call {
    int64_t atMicros;
    float dt;
};

// A plain (non-node) timer target that records its calls.
class Recorder : public lumen::Ref {
public:
    void tick(float dt) {
        // The clock stands at the end of the frame, not at the moment the interval was due, so
        // calls caught up in one frame share a time.
        calls.push_back({lumen::Engine::current()->elapsedMicros(), dt});
        // Runs after the call is recorded, so the count already includes it.
        if (onTick) onTick();
    }
    // A second selector with the same effect, for asking about a timer that was never scheduled.
    void other(float dt) { tick(dt); }
    std::vector<Call> calls;
    std::function<void()> onTick;
};

// The same on a node, which pauses off the stage.
class NodeRecorder : public lumen::Node {
public:
    void tick(float dt) { calls.push_back({lumen::Engine::current()->elapsedMicros(), dt}); }
    std::vector<Call> calls;
};

std::vector<int64_t> times(const std::vector<Call>& calls) {
    std::vector<int64_t> out;
    for (const auto& c : calls) out.push_back(c.atMicros);
    return out;
}

}  // namespace

class SchedulerTest : public EngineTest {
protected:
    Scheduler& scheduler() { return engine().scheduler(); }
    Recorder* recorder() {
        auto* r = lumen::make<Recorder>();
        // Taken besides the RefPtr's own count, so TearDown gives back both: release() for this
        // one, clear() for the other.
        r->retain();
        owned_.emplace_back(r);
        return r;
    }
    std::vector<lumen::RefPtr<Recorder>> owned_;
    void TearDown() override {
        for (auto& r : owned_) r->release();
        owned_.clear();
        EngineTest::TearDown();
    }
};

struct TimerCase {
    const char* name;
    float interval;
    // Counts the calls after the first, so 0 is a one-shot.
    unsigned repeat;
    // Replaces the first wait rather than adding to it: delay 2.0 with interval 1.2 calls at 2.0,
    // then 3.2.
    float delay;
    double run;    // seconds advanced
    double frame;  // frame length
    std::vector<int64_t> expectedMicros;
    float expectedDt;  // dt of every call but a delayed first one
};

TEST_F(SchedulerTest, CallTimesAndCountsAreExact) {
    // In the long step, 3.5 s hold three whole intervals of 1 s, so three calls come at once, each
    // with dt 1.0. In the delay case, repeat 10 gives eleven calls, the last at 2.0 + 10 * 1.2 =
    // 14 s.
    const std::vector<TimerCase> cases = {
        {"half second at 60 fps",
         0.5f,
         Scheduler::kForever,
         0,
         2.0,
         1.0 / 60,
         {500000, 1000000, 1500000, 2000000},
         0.5f},
        {"one long step spans three intervals",
         1.0f,
         Scheduler::kForever,
         0,
         3.5,
         3.5,
         {3500000, 3500000, 3500000},
         1.0f},
        {"repeat 2 means three calls", 0.1f, 2, 0, 1.0, 1.0 / 60, {100000, 200000, 300000}, 0.1f},
        {"delay then interval",
         1.2f,
         10,
         2.0f,
         20.0,
         0.05,
         {2000000, 3200000, 4400000, 5600000, 6800000, 8000000, 9200000, 10400000, 11600000, 12800000, 14000000},
         1.2f},
        {"one shot", 0, 0, 0.5f, 2.0, 0.1, {500000}, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder* r = recorder();
        // The rows share one engine whose clock runs on, so times are taken relative to the row's
        // start.
        int64_t start = engine().elapsedMicros();
        scheduler().every(r, timer_selector(Recorder::tick), c.interval, c.repeat, c.delay);
        engine().advance(c.run, c.frame);
        std::vector<int64_t> relative;
        for (auto t : times(r->calls)) relative.push_back(t - start);
        EXPECT_EQ(relative, c.expectedMicros);
        // A delayed first call is skipped, which leaves the one-shot row with no dt to compare.
        for (size_t i = c.delay > 0 ? 1 : 0; i < r->calls.size(); ++i) EXPECT_FLOAT_EQ(r->calls[i].dt, c.expectedDt);
        // A timer with a finite repeat has to remove itself after its last call.
        if (c.repeat != Scheduler::kForever) {
            EXPECT_FALSE(scheduler().isScheduled(r, timer_selector(Recorder::tick)));
        }
    }
}

TEST_F(SchedulerTest, PerFrameTimerGetsTheFrameDuration) {
    Recorder* r = recorder();
    // Interval 0 means once per frame, with the frame's length as dt.
    scheduler().every(r, timer_selector(Recorder::tick), 0);
    engine().step(0.02);
    engine().step(0.03);
    ASSERT_EQ(r->calls.size(), 2u);
    EXPECT_FLOAT_EQ(r->calls[0].dt, 0.02f);
    EXPECT_FLOAT_EQ(r->calls[1].dt, 0.03f);
}

TEST_F(SchedulerTest, SchedulingAgainUpdatesTheIntervalAndNeverDoubles) {
    Recorder* r = recorder();
    scheduler().every(r, timer_selector(Recorder::tick), 1.0f);
    scheduler().every(r, timer_selector(Recorder::tick), 1.0f);
    // The pair of target and selector is the key, so this only changes the interval: 2.0 s at 0.5
    // s gives four calls.
    scheduler().every(r, timer_selector(Recorder::tick), 0.5f);
    EXPECT_EQ(scheduler().timerCount(r), 1u);
    engine().advance(2.0);
    EXPECT_EQ(r->calls.size(), 4u);
    scheduler().cancel(r, timer_selector(Recorder::other));  // unknown: harmless
    scheduler().cancel(lumen::Integer::create(1), timer_selector(Recorder::tick));
    EXPECT_EQ(scheduler().timerCount(r), 1u);
}

TEST_F(SchedulerTest, NodeTimersRunOnlyOnTheStage) {
    // Holds the node through the detach below, where the scene drops its count.
    lumen::RefPtr<NodeRecorder> keep = lumen::make<NodeRecorder>();
    NodeRecorder* node = keep.get();
    node->schedule(timer_selector(NodeRecorder::tick), 1.0f);  // as in init, before entering
    engine().advance(2.0);
    EXPECT_TRUE(node->calls.empty());

    scene()->addChild(node);
    // The 2 s spent off the stage count for nothing. Of these 1.5 s, one second makes the first
    // call and half a second is carried over.
    engine().advance(1.5);
    EXPECT_EQ(node->calls.size(), 1u);

    node->detach(false);  // off the stage without cleanup: paused, not dropped
    engine().advance(5.0);
    EXPECT_EQ(node->calls.size(), 1u);
    EXPECT_EQ(node->timerCount(), 1u);

    scene()->addChild(node);  // resumes where it stood: 0.5 s left
    engine().advance(0.5);
    EXPECT_EQ(node->calls.size(), 2u);

    node->detach(true);  // cleanup drops it
    EXPECT_EQ(node->timerCount(), 0u);
}

TEST_F(SchedulerTest, PlainTargetsNeverPause) {
    Recorder* r = recorder();
    scheduler().every(r, timer_selector(Recorder::tick), 0.1f);
    engine().advance(1.0);
    // The recorder belongs to no stage, yet it gets all ten calls.
    EXPECT_EQ(r->calls.size(), 10u);
}

TEST_F(SchedulerTest, ChangesDuringATickAreSafe) {
    Recorder* a = recorder();
    Recorder* b = recorder();
    Recorder* c = recorder();
    scheduler().every(a, timer_selector(Recorder::tick), 0.1f);
    scheduler().every(b, timer_selector(Recorder::tick), 0.1f);
    // a cancels b and itself, and schedules c, during its first call.
    a->onTick = [&] {
        scheduler().cancel(b, timer_selector(Recorder::tick));
        scheduler().cancel(a, timer_selector(Recorder::tick));
        scheduler().every(c, timer_selector(Recorder::tick), 0.1f);
    };
    // Uncancelled, a and b would each be due at 0.1, 0.2 and 0.3. Cancelling itself must also end
    // a's own catching up, so it is called once.
    engine().step(0.35);  // spans three intervals
    EXPECT_EQ(a->calls.size(), 1u);
    EXPECT_TRUE(b->calls.empty());  // removed mid-step: not called again
    EXPECT_TRUE(c->calls.empty());  // added mid-step: waits a full interval
    engine().step(0.1);
    EXPECT_EQ(c->calls.size(), 1u);
}

TEST_F(SchedulerTest, FunctionTimersAndDestroyedTargets) {
    int calls = 0;
    auto* target = new Recorder();
    // The string is the key here, in the place of a selector.
    scheduler().every(
        target, "count", [&](float) { ++calls; }, 0.5f);
    scheduler().every(
        target, "count", [&](float) { calls += 100; }, 0.25f);  // same key: interval only
    engine().advance(1.0);
    // Four calls at 0.25 s add 1 each: the new interval was taken and the first function kept, or
    // the sum would be in the hundreds.
    EXPECT_EQ(calls, 4);
    scheduler().every(target, timer_selector(Recorder::tick), 0.1f);
    // Drops the only count, so the function timer and the selector timer must both go with the
    // target.
    target->release();  // a freed target is never called
    EXPECT_EQ(scheduler().timerCount(), 0u);
    engine().advance(1.0);
    EXPECT_EQ(calls, 4);
}

TEST_F(SchedulerTest, StoppedAnimationRunsOnlyTheThreadQueue) {
    Recorder* r = recorder();
    scheduler().every(r, timer_selector(Recorder::tick), 0.1f);
    int posted = 0;
    engine().director().stopAnimation();
    engine().runOnEngineThread([&] { ++posted; });
    engine().advance(1.0);
    // Work queued for the engine thread still runs, once, while timers stand still.
    EXPECT_EQ(posted, 1);
    EXPECT_TRUE(r->calls.empty());
    engine().director().startAnimation();
    engine().advance(0.1);
    // One call for the 0.1 s since the restart; the stopped second is not made up.
    EXPECT_EQ(r->calls.size(), 1u);
}
