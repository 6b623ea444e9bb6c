#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace lumen {

// Runs an action a number of times in a row; each run starts afresh from
// where the previous one left the node.
class Repeat : public FiniteTimeAction {
public:
    Repeat(FiniteTimeAction* action, unsigned times);
    static Repeat* create(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAt(int64_t elapsedMicros) override;
    void update(double t) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned finishedRuns_ = 0;
};

// Runs an action again and again until stopped.
class RepeatForever : public Action {
public:
    explicit RepeatForever(FiniteTimeAction* action) : inner_(action) {}
    static RepeatForever* create(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(int64_t dtMicros) override;

private:
    RefPtr<FiniteTimeAction> inner_;
    int64_t elapsed_ = 0;
};

}  // namespace lumen
