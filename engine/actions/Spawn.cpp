/*
 * Drives several actions from one shared clock. Construction fixes the duration, starting resets
 * and starts the parts, and each step hands the elapsed time to those not yet finished. update
 * turns a fraction of the duration into microseconds and joins the same path.
 */
#include "engine/actions/Spawn.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Guard.h"

namespace lumen {

namespace {
int64_t longestOf(const std::vector<FiniteTimeAction*>& actions) {
    int64_t longest = 0;
    for (auto* a : actions) longest = std::max(longest, a != nullptr ? a->durationMicros() : 0);
    return longest;
}
}  // namespace

Spawn::Spawn(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(longestOf(actions)) {
    for (auto* a : actions) {
        LM_CHECK(a != nullptr);
        // LM_CHECK only logs, so null still has to be kept out of parts_ here.
        if (a != nullptr) parts_.push_back(Part{a, false});
    }
}

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Spawn>(std::vector<FiniteTimeAction*>(actions));
}

void Spawn::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& part : parts_) {
        part.finished = false;
        part.action->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (auto& part : parts_) {
        if (!part.finished) part.action->stop();
    }
    FiniteTimeAction::stop();
}

void Spawn::update(double t) { updateAt(static_cast<int64_t>(std::llround(t * static_cast<double>(duration_)))); }

void Spawn::updateAt(int64_t elapsed) {
    for (auto& part : parts_) {
        // Tested before each part, because an earlier part's update may have left target_ null.
        if (target_ == nullptr) return;
        if (part.finished) continue;
        int64_t length = part.action->durationMicros();
        // Set before the call, so a stop() made from inside the part's last update skips it. With
        // length 300 and elapsed 450 the part receives 300.
        part.finished = elapsed >= length;
        part.action->updateAt(std::min(elapsed, length));
    }
}

}  // namespace lumen
