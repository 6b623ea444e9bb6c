#pragma once
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace lumen {

// Runs its actions at the same time; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
public:
    explicit Spawn(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void updateAt(int64_t elapsedMicros) override;
    void update(double t) override;

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool finished = false;
    };
    std::vector<Part> parts_;
};

}  // namespace lumen
