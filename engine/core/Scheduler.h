#pragma once
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumen {

class Ref;
class Node;

using SEL_Timer = void (Ref::*)(float);
#define timer_selector(SEL) static_cast<::lumen::SEL_Timer>(&SEL)

// Timers of the frame loop. A timer belongs to a target and is named by its
// selector (or by a key for function timers); scheduling the same (target,
// name) again only updates its interval (the time already waited counts
// towards the new one). The first call comes one interval
// (or the delay) after scheduling; a frame step that spans k intervals calls
// the timer k times with dt = interval, so count-downs stay exact. Timers of
// a node run only while the node is on the stage; other targets never pause.
class Scheduler {
public:
    static constexpr unsigned kForever = UINT_MAX;

    // interval 0 = every frame (dt = the frame's duration).
    void every(Ref* target, SEL_Timer selector, float interval, unsigned repeat = kForever, float delay = 0);
    void once(Ref* target, SEL_Timer selector, float delay);
    void every(Ref* target, const std::string& key, std::function<void(float)> fn, float interval,
               unsigned repeat = kForever, float delay = 0);
    void once(Ref* target, const std::string& key, std::function<void(float)> fn, float delay);

    void cancel(Ref* target, SEL_Timer selector);
    void cancel(Ref* target, const std::string& key);
    void cancelAll(Ref* target);

    bool isScheduled(const Ref* target, SEL_Timer selector) const;
    bool isScheduled(const Ref* target, const std::string& key) const;
    size_t timerCount(const Ref* target) const;
    size_t timerCount() const { return timers_.size(); }

    void update(int64_t dtMicros);

private:
    struct Timer {
        Ref* target = nullptr;
        Node* node = nullptr;  // set when the target is a node: pauses off stage
        SEL_Timer selector = nullptr;
        std::string key;
        std::function<void(float)> fn;
        int64_t intervalUs = 0;
        int64_t delayUs = 0;
        int64_t elapsedUs = 0;  // since scheduling or the last call
        unsigned repeat = kForever;
        unsigned calls = 0;
        bool alive = true;
    };
    using TimerPtr = std::shared_ptr<Timer>;

    void add(TimerPtr timer, float interval, unsigned repeat, float delay);
    Timer* find(const Ref* target, SEL_Timer selector, const std::string& key) const;
    void remove(Timer* timer);
    void fire(const TimerPtr& timer, float dt);
    bool paused(const Timer& timer) const;

    std::vector<TimerPtr> timers_;  // in scheduling order
};

}  // namespace lumen
