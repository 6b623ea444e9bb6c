/*
 * Runs timers that belong to a target and counts their time in whole microseconds. The public
 * overloads of every and once end in add, which changes the interval of a live timer with the same
 * identity or appends a new one. update walks a copy of the list and hands due timers to fire,
 * which drops a finished timer before its last call. Cancelling clears alive as well as erasing,
 * because that copy may still hold the timer.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"

namespace lumen {

namespace {
// Rounds to the nearest microsecond, so 0.25 becomes 250000. Zero and negative values give 0,
// which as an interval means every frame.
int64_t toMicros(float seconds) {
    return seconds <= 0 ? 0 : static_cast<int64_t>(std::llround(static_cast<double>(seconds) * 1e6));
}
}  // namespace

void Scheduler::every(Ref* target, SEL_Timer selector, float interval, unsigned repeat, float delay) {
    LM_GUARD(target != nullptr && selector != nullptr);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->selector = selector;
    add(std::move(timer), interval, repeat, delay);
}

// With repeat 0 the first call is also the last, as fire compares calls 1 with repeat 0. A delay
// of 0 makes it due at the next update.
void Scheduler::once(Ref* target, SEL_Timer selector, float delay) { every(target, selector, 0, 0, delay); }

void Scheduler::every(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
                      unsigned repeat, float delay) {
    LM_GUARD(target != nullptr && !key.empty() && fn);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    add(std::move(timer), interval, repeat, delay);
}

void Scheduler::once(Ref* target, const std::string& key, std::function<void(float)> fn, float delay) {
    every(target, key, std::move(fn), 0, 0, delay);
}

void Scheduler::add(TimerPtr timer, float interval, unsigned repeat, float delay) {
    LM_GUARD(Engine::onEngineThread());
    // The new timer is dropped here along with its function, repeat and delay; the live one keeps
    // its own.
    if (Timer* existing = find(timer->target, timer->selector, timer->key)) {
        existing->intervalUs = toMicros(interval);
        return;
    }
    timer->node = dynamic_cast<Node*>(timer->target);
    timer->intervalUs = toMicros(interval);
    timer->delayUs = toMicros(delay);
    timer->repeat = repeat;
    timer->target->markLinked(Ref::kScheduled);
    timers_.push_back(std::move(timer));
}

// Selector timers have an empty key and key timers a null selector, so comparing both fields keeps
// the two kinds apart.
Scheduler::Timer* Scheduler::find(const Ref* target, SEL_Timer selector, const std::string& key) const {
    for (const auto& t : timers_) {
        if (t->alive && t->target == target && t->selector == selector && t->key == key) return t.get();
    }
    return nullptr;
}

void Scheduler::remove(Timer* timer) {
    timer->alive = false;
    timers_.erase(
        std::remove_if(timers_.begin(), timers_.end(), [timer](const TimerPtr& t) { return t.get() == timer; }),
        timers_.end());
}

void Scheduler::cancel(Ref* target, SEL_Timer selector) {
    if (Timer* t = find(target, selector, std::string())) remove(t);
}

void Scheduler::cancel(Ref* target, const std::string& key) {
    if (Timer* t = find(target, nullptr, key)) remove(t);
}

void Scheduler::cancelAll(Ref* target) {
    for (auto& t : timers_) {
        if (t->target == target) t->alive = false;
    }
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const TimerPtr& t) { return !t->alive; }),
                  timers_.end());
}

bool Scheduler::isScheduled(const Ref* target, SEL_Timer selector) const {
    return find(target, selector, std::string()) != nullptr;
}

bool Scheduler::isScheduled(const Ref* target, const std::string& key) const {
    return find(target, nullptr, key) != nullptr;
}

size_t Scheduler::timerCount(const Ref* target) const {
    return static_cast<size_t>(
        std::count_if(timers_.begin(), timers_.end(), [target](const TimerPtr& t) { return t->target == target; }));
}

bool Scheduler::paused(const Timer& timer) const { return timer.node != nullptr && !timer.node->onStage(); }

void Scheduler::fire(const TimerPtr& timer, float dt) {
    ++timer->calls;
    // repeat counts the calls after the first: with repeat 2, the third call makes calls 3 and is
    // the last.
    bool last = timer->repeat != kForever && timer->calls > timer->repeat;
    RefGuard keep(timer->target);
    // Removed before the call, so that the callback can schedule the same name again as a new
    // timer; afterwards, find would return this one and only its interval would change.
    if (last) remove(timer.get());
    if (timer->selector != nullptr) {
        (timer->target->*timer->selector)(dt);
    } else {
        auto fn = timer->fn;  // the timer may be cancelled during its own call
        fn(dt);
    }
}

void Scheduler::update(int64_t dtMicros) {
    // Timers added by a callback wait for the next update, and the shared pointers keep a removed
    // timer valid until the loop is over.
    std::vector<TimerPtr> snapshot = timers_;
    for (const auto& timer : snapshot) {
        if (!timer->alive || paused(*timer)) continue;
        // A timer with interval 0 and a delay first waits out the delay below, then runs per frame
        // once it has been called.
        bool perFrame = timer->intervalUs == 0 && (timer->delayUs == 0 || timer->calls > 0);
        if (perFrame) {
            fire(timer, static_cast<float>(dtMicros / 1e6));
            continue;
        }
        timer->elapsedUs += dtMicros;
        for (;;) {
            int64_t due = timer->calls == 0 && timer->delayUs > 0 ? timer->delayUs : timer->intervalUs;
            // Asked again on each round, since the callback may cancel the timer or take its node
            // off the stage. With an interval of 100000, a step of 250000 gives two calls and
            // leaves 50000 for the next step.
            if (!timer->alive || paused(*timer) || timer->elapsedUs < due) break;
            timer->elapsedUs -= due;
            fire(timer, static_cast<float>(due / 1e6));
            // Without this break due would be 0 on the next round, and a timer that repeats
            // forever would never leave the loop.
            if (timer->intervalUs == 0) break;  // per frame from now on
        }
    }
}

}  // namespace lumen
