#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace lumen {

// Runs its actions one after the other. Time is absolute within the
// sequence, so what is left over when one action ends goes to the next in
// the same step, and every action due at a time runs in the step that
// reaches it.
class Sequence : public FiniteTimeAction {
public:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAt(int64_t elapsedMicros) override;
    void update(double t) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        int64_t start = 0;
        bool started = false;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

}  // namespace lumen
