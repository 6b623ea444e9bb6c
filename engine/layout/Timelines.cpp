/*
 * Plays keyframed timelines on a node tree. add() sorts and stores a timeline, play() applies its
 * values at time 0 and asks the scheduler for ticks on the root, and each tick moves the time on,
 * writes the interpolated values and then calls the callbacks that are due. The end of a run goes
 * through stop() before the delegate hears of it. Starting and stopping both move generation_, by
 * which a tick notices that a callback has ended its run.
 */
#include "engine/layout/Timelines.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/layout/LayoutOwner.h"
#include "engine/platform/Log.h"
#include "engine/scene/Sprite.h"

namespace lumen {

namespace {
double lerp(double a, double b, double t) { return a + (b - a) * t; }
// Clamps before rounding, so the cast cannot wrap: 300 gives 255, -4 gives 0 and 127.5 gives 128.
uint8_t channel(double v) { return static_cast<uint8_t>(std::lround(std::min(255.0, std::max(0.0, v)))); }
}  // namespace

// The scheduled function captures `this`, so it has to be cancelled before the object is gone.
Timelines::~Timelines() { stop(); }

// tick() and apply() walk callbacks and keys forward only and rely on this order. The sort is
// stable: callbacks with the same time run in the order they were given, and of two keys with the
// same time the later one wins.
void Timelines::add(Timeline timeline) {
    std::stable_sort(timeline.callbacks.begin(), timeline.callbacks.end(),
                     [](const Callback& a, const Callback& b) { return a.at < b.at; });
    for (auto& track : timeline.tracks) {
        std::stable_sort(track.keys.begin(), track.keys.end(), [](const Key& a, const Key& b) { return a.at < b.at; });
    }
    timelines_.push_back(std::move(timeline));
}

std::vector<std::string> Timelines::names() const {
    std::vector<std::string> out;
    for (const auto& t : timelines_) out.push_back(t.name);
    return out;
}

bool Timelines::has(const std::string& name) const { return find(name) != nullptr; }

// Returns the first match, so a second timeline of the same name is not reached. The pointer leads
// into timelines_ and holds only until the next add().
const Timelines::Timeline* Timelines::find(const std::string& name) const {
    for (const auto& t : timelines_) {
        if (t.name == name) return &t;
    }
    return nullptr;
}

// The address keeps the timers of several managers on one root apart, and lets stop() rebuild the
// same key that play() used.
std::string Timelines::timerKey() const {
    char key[48];
    std::snprintf(key, sizeof key, "timelines@%p", static_cast<const void*>(this));
    return key;
}

bool Timelines::play(const std::string& name) {
    const Timeline* timeline = find(name);
    if (timeline == nullptr) {
        logError("no timeline named %s", name.c_str());
        return false;
    }
    ++generation_;
    running_ = name;
    elapsed_ = 0;
    nextCallback_ = 0;
    // Shows the first values at once instead of one frame later. Callbacks at time 0 still wait
    // for the first tick.
    apply(*timeline, 0);
    Engine* engine = Engine::current();
    if (engine != nullptr && root_ != nullptr) {
        engine->scheduler().every(
            root_, timerKey(),
            [this](float dt) { tick(static_cast<int64_t>(std::llround(static_cast<double>(dt) * 1e6))); }, 0);
    }
    return true;
}

void Timelines::stop() {
    running_.clear();
    ++generation_;
    Engine* engine = Engine::current();
    if (engine != nullptr && root_ != nullptr) engine->scheduler().cancel(root_, timerKey());
}

// Feeds tick() the time that is left: with a duration of 2000000 and 500000 elapsed, one tick of
// 1500000. If a callback on the way starts another timeline, that one is left running and the old
// one is not reported.
void Timelines::finishRunning() {
    const Timeline* timeline = find(running_);
    if (timeline == nullptr) return;
    tick(std::max<int64_t>(timeline->duration - elapsed_, 0));
}

void Timelines::tick(int64_t dt) {
    const Timeline* timeline = find(running_);
    if (timeline == nullptr) {
        stop();
        return;
    }
    // A callback or the delegate may drop the last reference to this manager or its root; the
    // guards hold both until the tick returns.
    RefGuard keepSelf(this);
    RefGuard keepRoot(root_);
    uint64_t generation = generation_;
    elapsed_ += dt;
    // A long frame lands exactly on the end: 990000 + 16000 with a duration of 1000000 applies
    // 1000000. A callback placed after the duration is therefore not called.
    int64_t at = std::min(elapsed_, timeline->duration);
    apply(*timeline, at);
    // Callback keyframes due by now, in time order; one of them may start
    // another timeline, which ends this one's run.
    while (nextCallback_ < timeline->callbacks.size() && timeline->callbacks[nextCallback_].at <= at) {
        // The index moves on before the call, so a callback that calls finishRunning() is not run
        // a second time by the nested tick.
        const Callback& callback = timeline->callbacks[nextCallback_++];
        if (callback.selector != nullptr && root_ != nullptr) (root_->*callback.selector)(root_);
        // Comparing names would miss a callback that restarts the same timeline; the generation
        // changes on that too, and on stop().
        if (generation != generation_) return;
    }
    if (elapsed_ < timeline->duration) return;
    // Copied because stop() clears running_. Stopping comes before the report so that a timeline
    // started by the delegate is not cancelled here.
    std::string name = running_;
    stop();
    if (delegate_ != nullptr) {
        RefGuard keepDelegate(dynamic_cast<Ref*>(delegate_));
        delegate_->onTimelineDone(name);
    }
}

void Timelines::apply(const Timeline& timeline, int64_t at) {
    for (const auto& track : timeline.tracks) {
        if (track.node == nullptr || track.keys.empty()) continue;
        // The last key at or before `at`, and the next one.
        size_t i = 0;
        while (i + 1 < track.keys.size() && track.keys[i + 1].at <= at) ++i;
        const Key& a = track.keys[i];
        // Before the first key and after the last one both ends are the same key, so the value
        // holds still there.
        const Key& b = i + 1 < track.keys.size() && at > a.at ? track.keys[i + 1] : a;
        // Keys of 0 at time 0 and 100 at time 1000000 give t = 0.25 at 250000, hence 25. With
        // equal times t is 0, which avoids a division by zero.
        double t = b.at > a.at ? static_cast<double>(at - a.at) / static_cast<double>(b.at - a.at) : 0.0;
        Node* node = track.node;
        switch (track.prop) {
            case Prop::Opacity: node->setOpacity(channel(lerp(a.v[0], b.v[0], t))); break;
            case Prop::Position:
                node->setPosition(static_cast<float>(lerp(a.v[0], b.v[0], t)),
                                  static_cast<float>(lerp(a.v[1], b.v[1], t)));
                break;
            case Prop::Scale:
                node->setScaleX(static_cast<float>(lerp(a.v[0], b.v[0], t)));
                node->setScaleY(static_cast<float>(lerp(a.v[1], b.v[1], t)));
                break;
            case Prop::Rotation: node->setRotation(static_cast<float>(lerp(a.v[0], b.v[0], t))); break;
            case Prop::Color:
                node->setColor(Color3B(channel(lerp(a.v[0], b.v[0], t)), channel(lerp(a.v[1], b.v[1], t)),
                                       channel(lerp(a.v[2], b.v[2], t))));
                break;
            // Takes the earlier key alone: a switch happens when its own key is reached, not
            // between keys.
            case Prop::Visible: node->setVisible(a.on); break;
            case Prop::Frame:
                if (auto* sprite = dynamic_cast<Sprite*>(node)) {
                    // apply() runs on every tick, so the frame is set only when the name differs.
                    // A node that is not a Sprite ignores this track.
                    if (sprite->imageName() != a.frame) sprite->setFrameName(a.frame);
                }
                break;
        }
    }
}

}  // namespace lumen
