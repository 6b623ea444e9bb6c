/*
 * Drives the engine by hand, in single steps or longer advances, and checks what comes out: exact
 * time and frame totals, the order of work inside a step, and work handed over from another
 * thread. The remaining tests cover services reached through the engine or beside it, namely the
 * design size, the director, the random functions and the audio log. Nothing posted or scheduled
 * runs until a test calls step() or advance(), so each test sets up its work first and looks at
 * the results afterwards.
 */
#include <cmath>
#include <thread>
#include <vector>

#include "support/ThreadedEngineTest.h"

using EngineStepTest = ThreadedEngineTest;

TEST_F(EngineStepTest, AdvanceKeepsExactTotalsAndMovesTheClock) {
    const int64_t startWall = clock().wallTime().seconds;
    for (double seconds : {1.0, 0.35, 2.0 / 3, 10.0}) {
        SCOPED_TRACE(seconds);
        int64_t before = engine().elapsedMicros();
        engine().advance(seconds);
        // 2/3 s must come out as 666667 microseconds although a sixtieth of a second is no whole
        // number of them. Cutting each of the 40 frames to 16666 would lose 27 microseconds here,
        // and more over longer runs.
        EXPECT_EQ(engine().elapsedMicros() - before, static_cast<int64_t>(std::llround(seconds * 1e6)));
    }
    // Sixty frames to the second: 0.35 s makes 21 frames and 2/3 s makes 40.
    EXPECT_EQ(engine().frameCount(), 60u + 21u + 40u + 600u);
    // 1 + 0.35 + 0.666667 + 10 s later on the calendar too.
    lumen::WallTime now = clock().wallTime();
    // The sum is 12.016667 s. The microseconds are compared without a start value, so this relies
    // on the clock starting at a whole second.
    EXPECT_EQ(now.seconds - startWall, 12);
    EXPECT_EQ(now.micros, 16667);
}

TEST_F(EngineStepTest, StepOrderIsQueueSchedulerActionsThenPool) {
    std::vector<std::string> order;
    auto* node = lumen::Node::create();
    scene()->addChild(node);
    // The timer, the action and the queued call are set up in another order than the one expected
    // below, so the order in which they were added cannot explain the result. The interval of 0
    // makes the timer due in this very step.
    engine().scheduler().every(
        node, "timer", [&](float) { order.push_back("timer"); }, 0);
    node->runAction(lumen::CallFunc::create([&] { order.push_back("action"); }));
    engine().runOnEngineThread([&] { order.push_back("queue"); });
    engine().step(0.01);
    EXPECT_EQ(order, (std::vector<std::string>{"queue", "timer", "action"}));
}

TEST_F(EngineStepTest, OtherThreadsPostWorkThatRunsOnTheEngineThreadInOrder) {
    std::vector<int> seen;
    bool allOnEngineThread = true;
    std::thread producer([&] {
        EXPECT_FALSE(engine().isEngineThread());
        for (int i = 0; i < 100; ++i) {
            // The index is captured by value because the loop has moved on by the time the closure
            // runs. The vector and the flag are captured by reference and need no lock, as they
            // are touched only when the engine thread drains the queue.
            engine().runOnEngineThread([&, i] {
                seen.push_back(i);
                allOnEngineThread = allOnEngineThread && engine().isEngineThread();
                // Work posted while draining waits for the next step.
                if (i == 99) engine().runOnEngineThread([&] { seen.push_back(100); });
            });
        }
    });
    // Joining first makes sure that all 100 posts are in the queue, so the empty list shows that
    // posting runs nothing by itself.
    producer.join();
    EXPECT_TRUE(seen.empty());
    engine().step(0);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[static_cast<size_t>(i)], i);
    EXPECT_TRUE(allOnEngineThread);
    // This second step picks up the one call that was posted during the drain, which brings the
    // count from 100 to 101.
    engine().step(0);
    EXPECT_EQ(seen.size(), 101u);
}

TEST_F(EngineStepTest, FixedWidthDesignFollowsTheFrameAspect) {
    struct Case {
        float w, h;
        lumen::Size visible;
    };
    // The width stays at 320 and the height follows the frame: 320 * 1280 / 720 = 568.89 for a
    // tall screen, and 320 * 320 / 480 = 213.33 for a wide one.
    for (const Case& c : {Case{320, 480, {320, 480}}, Case{640, 960, {320, 480}}, Case{720, 1280, {320, 568.888916f}},
                          Case{480, 320, {320, 213.333328f}}}) {
        engine().view().setFrameSize(lumen::Size(c.w, c.h));
        EXPECT_FLOAT_EQ(engine().director().winSize().width, c.visible.width);
        EXPECT_FLOAT_EQ(engine().director().winSize().height, c.visible.height);
    }
    EXPECT_EQ(engine().director().visibleOrigin(), lumen::Point(0, 0));
}

TEST_F(EngineStepTest, DirectorRunsOneSceneAndEndsThroughTheHost) {
    auto* first = lumen::Scene::create();
    EXPECT_TRUE(engine().director().run(first));
    EXPECT_TRUE(first->onStage());
    // Announced before the call that trips it. The refused second run() returns false and leaves
    // the first scene running.
    log_.expectCheck("Director.cpp", "run");  // one scene for the whole run
    EXPECT_FALSE(engine().director().run(lumen::Scene::create()));
    EXPECT_EQ(engine().director().runningScene(), first);
    engine().director().end();
    EXPECT_EQ(host().exitRequests(), 1);
}

TEST_F(EngineStepTest, RandomFacesShareOneSeedableSource) {
    lumen::srand48(42);
    std::vector<long> first = {lumen::lrand48(), lumen::rand(), lumen::random()};
    lumen::srand(42);
    // Seeded through another function and drawn in another order, yet the values must match: the
    // place in the sequence decides a value, not the function asked. A braced list is evaluated
    // from left to right, so the order of the draws is fixed.
    std::vector<long> again = {lumen::random(), lumen::lrand48(), lumen::rand()};
    EXPECT_EQ(first, again);
    for (long v : first) {
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 0x7FFFFFFF);
    }
    EXPECT_NE(first[0], first[1]);
}

TEST_F(EngineStepTest, AudioCallsAreRecordedInOrder) {
    auto& audio = engine().audio();
    audio.setMusicVolume(0.3f);
    audio.playMusic("bg_sound.mp3", true);
    audio.pauseMusic();
    EXPECT_FALSE(audio.musicPlaying());
    audio.resumeMusic();
    unsigned id = audio.playEffect("click.mp3");
    EXPECT_NE(audio.playEffect("click.mp3"), id);
    audio.stopMusic();
    // Asking musicPlaying() leaves no entry. The two effects log the same text although their ids
    // differ.
    EXPECT_EQ(audio.calls(), (std::vector<std::string>{"volume 0.3", "loop bg_sound.mp3", "pause", "resume",
                                                       "effect click.mp3", "effect click.mp3", "stop"}));
}
