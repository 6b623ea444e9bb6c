// The cost of one frame step of the engine with a screen-sized load: a tree
// of 1,000 nodes, 200 of them running actions, and 50 timers.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/lumen.h"

namespace {

class Ticker : public lumen::Node {
public:
    void tick(float dt) { total_ += dt; }

private:
    float total_ = 0;
};

void BM_FrameStep(benchmark::State& state) {
    lumen::setLogSink([](const lumen::LogRecord&) {});
    auto engine = std::make_unique<lumen::Engine>(std::make_shared<lumen::ManualClock>(0));
    engine->view().setFrameSize(lumen::Size(320, 480));
    engine->view().setDesignResolution(lumen::Size(320, 480), lumen::View::Policy::FixedWidth);
    lumen::Scene* scene = lumen::Scene::create();
    engine->director().run(scene);

    int actions = 0;
    int timers = 0;
    // Each group adds its layer and 99 children, so ten groups make the 1,000 nodes reported
    // below; the scene is not counted.
    for (int group = 0; group < 10; ++group) {
        auto* layer = lumen::make<Ticker>();
        scene->addChild(layer, group);
        for (int i = 0; i < 99; ++i) {
            auto* node = lumen::make<Ticker>();
            node->setPosition(static_cast<float>(i * 3), static_cast<float>(group * 40));
            layer->addChild(node, i % 5);
            // The multiples of 5 below 99 run from 0 to 95, 20 in each group, so the 200th action
            // starts in the tenth group.
            if (actions < 200 && i % 5 == 0) {
                auto* move = lumen::MoveBy::create(0.5f, lumen::Point(10, 0));
                node->runAction(lumen::RepeatForever::create(
                    lumen::Sequence::create({move, move->reverse(), lumen::FadeTo::create(0.2f, 128)})));
                ++actions;
            }
            // Here i is 1, 21, 41, 61 and 81: five timers in each group, 50 over the ten.
            if (timers < 50 && i % 20 == 1) {
                node->schedule(timer_selector(Ticker::tick), i % 2 == 0 ? 0.0f : 0.1f);
                ++timers;
            }
        }
    }
    for (auto _ : state) {
        // A fixed step, whatever the real time taken, gives each iteration the same simulated
        // time.
        engine->step(1.0 / 60);
    }
    state.counters["nodes"] = 1000;
    state.counters["actions"] = static_cast<double>(engine->actions().runningCount());
    state.counters["timers"] = static_cast<double>(engine->scheduler().timerCount());
    // The counters read the engine, so it goes after them, and the quiet sink stays until its
    // teardown is over.
    engine.reset();
    lumen::setLogSink(nullptr);
}

}  // namespace

BENCHMARK(BM_FrameStep);
