/*
 * Runs an inner action over and over, restarting it after each pass. Repeat works out the pass
 * from the total elapsed time, while RepeatForever keeps only the time within the current pass and
 * does not mark itself done. Both drive the inner action through `updateAt`. An inner call may
 * stop the repeat and clear `target_`, so it is tested again before the next one.
 */
#include "engine/actions/Repeat.h"

#include <cmath>

#include "engine/base/Guard.h"

namespace lumen {

// A null action gives zero passes, so the later methods leave it alone.
Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : FiniteTimeAction(action != nullptr ? action->durationMicros() * static_cast<int64_t>(times) : 0),
      inner_(action),
      times_(action != nullptr ? times : 0) {
    LM_CHECK(action != nullptr);
}

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) { return make<Repeat>(action, times); }

void Repeat::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    finishedRuns_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_ && finishedRuns_ < times_) inner_->stop();
    FiniteTimeAction::stop();
}

void Repeat::update(double t) { updateAt(static_cast<int64_t>(std::llround(t * static_cast<double>(duration_)))); }

void Repeat::updateAt(int64_t elapsed) {
    if (times_ == 0) return;
    int64_t length = inner_->durationMicros();
    unsigned due = times_;
    // With three passes of 1 s, 2.5 s makes two due, and the last 0.5 s goes to the third. At the
    // end, or with a zero-length body, all are due.
    if (length > 0 && elapsed < duration_) due = static_cast<unsigned>(elapsed / length);
    while (finishedRuns_ < due && target_ != nullptr) {
        inner_->updateAt(length);
        ++finishedRuns_;
        if (finishedRuns_ < times_ && target_ != nullptr) inner_->startWithTarget(target_);
    }
    if (finishedRuns_ < times_ && target_ != nullptr) {
        inner_->updateAt(elapsed - static_cast<int64_t>(finishedRuns_) * length);
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) { return make<RepeatForever>(action); }

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    LM_GUARD(inner_);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(int64_t dtMicros) {
    if (!inner_ || target_ == nullptr) return;
    int64_t length = inner_->durationMicros();
    if (length <= 0) {  // an instant body runs once per frame
        inner_->updateAt(0);
        // Without this restart an instant body would count as performed and stay idle in later
        // frames.
        if (target_ != nullptr) inner_->startWithTarget(target_);
        return;
    }
    elapsed_ += dtMicros < 0 ? 0 : dtMicros;
    // A long frame can span several passes: with a 100 ms body, 250 ms finishes two and leaves 50
    // ms.
    while (elapsed_ >= length && target_ != nullptr) {
        inner_->updateAt(length);
        elapsed_ -= length;
        if (target_ != nullptr) inner_->startWithTarget(target_);
    }
    if (target_ != nullptr) inner_->updateAt(elapsed_);
}

}  // namespace lumen
