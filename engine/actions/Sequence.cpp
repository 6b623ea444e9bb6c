/*
 * Plays actions one after another by giving each a start offset on a common timeline. `updateAt`
 * maps the elapsed time to a part, completes those it has passed and starts each part only when it
 * is reached, so that part reads the node as its predecessors left it. The flags on each part keep
 * a forward run from starting or ending it twice.
 */
#include "engine/actions/Sequence.h"

#include <cmath>

#include "engine/base/Guard.h"

namespace lumen {

namespace {
int64_t totalOf(const std::vector<FiniteTimeAction*>& actions) {
    int64_t total = 0;
    for (auto* a : actions) total += a != nullptr ? a->durationMicros() : 0;
    return total;
}
}  // namespace

Sequence::Sequence(const std::vector<FiniteTimeAction*>& actions) : FiniteTimeAction(totalOf(actions)) {
    int64_t start = 0;
    for (auto* a : actions) {
        LM_CHECK(a != nullptr);
        if (a == nullptr) continue;
        Part part;
        part.action = a;
        // Lengths of 1 s, 0 and 2 s give starts of 0, 1 s and 1 s.
        part.start = start;
        start += a->durationMicros();
        parts_.push_back(std::move(part));
    }
}

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return make<Sequence>(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) { return make<Sequence>(actions); }

void Sequence::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& part : parts_) part.started = part.finished = false;
}

void Sequence::stop() {
    for (auto& part : parts_) {
        if (part.started && !part.finished) part.action->stop();
    }
    FiniteTimeAction::stop();
}

void Sequence::update(double t) { updateAt(static_cast<int64_t>(std::llround(t * static_cast<double>(duration_)))); }

void Sequence::updateAt(int64_t elapsed) {
    // A part may stop the whole sequence, which clears `target_`, so it is tested on every round.
    for (size_t i = 0; i < parts_.size() && target_ != nullptr; ++i) {
        Part& part = parts_[i];
        int64_t length = part.action->durationMicros();
        // A zero-length part completes as soon as its start is reached, and a long frame can
        // complete several parts in one call.
        if (elapsed >= part.start + length) {
            if (part.finished) continue;
            if (!part.started) {
                part.started = true;
                part.action->startWithTarget(target_);
            }
            // Set before the call, so a stop from inside it does not stop this part again.
            part.finished = true;
            part.action->updateAt(length);
            continue;
        }
        // An easing curve can give a negative time, which falls before the first part and changes
        // nothing.
        if (elapsed < part.start) break;
        // Inside this part. Under an easing curve time may go back: a part
        // that had finished resumes with the values it started from, and the
        // later parts start again when they are reached.
        part.finished = false;
        if (!part.started) {
            part.started = true;
            part.action->startWithTarget(target_);
        }
        part.action->updateAt(elapsed - part.start);
        for (size_t j = i + 1; j < parts_.size(); ++j) parts_[j].started = parts_[j].finished = false;
        break;
    }
}

}  // namespace lumen
