/*
 * Drives the steps one at a time: each is attempted, and while it is not done a frame is run and
 * it is attempted again. Two clocks are in play: a step measures its progress on the engine's
 * simulated clock, while its limit is counted in real time. A finished or skipped step passes
 * straight to the next without a frame between them.
 */
#include "host/walk/Walk.h"

#include <chrono>
#include <cstdio>
#include <set>
#include <utility>

#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "engine/core/Engine.h"

namespace {
// How long a frame waits at most for the service threads to post an event.
constexpr uint32_t kWaitMillis = 4;

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}
}  // namespace

Walk::Walk(std::vector<WalkStep> steps, Frame frame, Report report)
    : steps_(std::move(steps)), frame_(std::move(frame)), report_(std::move(report)) {}

Walk::Result Walk::run(lumen::Engine& engine) {
    stoppedAt_.clear();
    std::set<std::string> skipped;
    // A skipped step's name goes into the set whatever the cause, so skipping carries along a
    // chain: if B hangs on A and C on B, skipping A skips all three. Names act as keys here, so
    // two steps sharing one would be taken for the same.
    auto skip = [&](const WalkStep& step) {
        skipped.insert(step.name());
        report_(step.name() + ": skipped on " + WalkStep::currentScreen());
    };
    for (const WalkStep& step : steps_) {
        if (!step.after().empty() && skipped.count(step.after()) != 0) {
            skip(step);
            continue;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(step.limitSeconds());
        const int64_t began = engine.elapsedMicros();
        for (;;) {
            std::string note;
            WalkStep::Outcome outcome = step.attempt(engine, began, note);
            if (outcome == WalkStep::Outcome::Done) {
                report_(note.empty() ? step.name() : step.name() + ": " + note);
                break;
            }
            if (outcome == WalkStep::Outcome::Skipped) {
                skip(step);
                break;
            }
            // Checked only after an attempt, so even a step with a tiny limit is tried once, and
            // one that gets done on a late attempt still counts as done.
            if (std::chrono::steady_clock::now() > deadline) {
                stoppedAt_ = step.name();
                report_(step.name() + ": failed, not done within " + oneDecimal(step.limitSeconds()) + " s on " +
                        WalkStep::currentScreen());
                return Result::Failed;
            }
            // A step that only lets the clock run skips the wait: at 60 frames a second, 300
            // simulated seconds are 18000 frames, and 4 ms before each could add 72 real seconds.
            if (!frame(!step.runsTheClock())) {
                stoppedAt_ = step.name();
                report_(step.name() + ": stopped, not done when the run ended");
                return Result::Stopped;
            }
        }
    }
    report_("the walk is done");
    return Result::Finished;
}

bool Walk::settle(lumen::Engine& engine, double seconds) {
    // The end is fixed in microseconds before the first frame, so 1.5 s is 1500000 past the
    // present; zero or less returns true without running a frame.
    const int64_t until = engine.elapsedMicros() + static_cast<int64_t>(seconds * 1e6);
    while (engine.elapsedMicros() < until) {
        if (!frame(true)) return false;
    }
    return true;
}

bool Walk::frame(bool waitForServices) {
    if (waitForServices) CFSocketConnectLog::CreateNew()->Pump().Wait(kWaitMillis);
    return frame_();
}
