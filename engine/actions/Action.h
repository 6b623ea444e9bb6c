#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace lumen {

class Node;

// Something that changes a node over time, run by the action manager while
// the node is on the stage. Time is kept in integer microseconds, so end
// values and totals are exact.
class Action : public Ref {
public:
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    virtual void startWithTarget(Node* target);
    // Detaches the action from its node; composites stop what they run. A
    // composite that finds itself stopped during its own step ends there.
    virtual void stop();
    bool isDone() const { return done_; }
    virtual void step(int64_t dtMicros) = 0;

protected:
    Action() = default;
    ~Action() override = default;

    Node* target_ = nullptr;
    int tag_ = -1;
    bool done_ = false;
};

// An action with a duration (possibly 0). Its state at any time since its
// start is set by `updateAt`; subclasses usually implement `update(t)` with t
// the fraction of the duration, 0..1.
class FiniteTimeAction : public Action {
public:
    int64_t durationMicros() const { return duration_; }
    float duration() const { return static_cast<float>(duration_ / 1e6); }

    void startWithTarget(Node* target) override;
    void step(int64_t dtMicros) override;
    virtual void updateAt(int64_t elapsedMicros);
    virtual void update(double t) = 0;

protected:
    explicit FiniteTimeAction(float seconds);
    explicit FiniteTimeAction(int64_t micros) : duration_(micros < 0 ? 0 : micros) {}

    int64_t duration_ = 0;
    int64_t elapsed_ = 0;
};

// A zero-duration action: does its work once, at the step that reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    ActionInstant() : FiniteTimeAction(int64_t{0}) {}
    virtual void perform() = 0;

private:
    bool performed_ = false;
};

}  // namespace lumen
