#pragma once
#include <functional>
#include <string>
#include <vector>

#include "host/walk/WalkStep.h"

namespace lumen {
class Engine;
}

// Runs a list of walk steps in order on the engine's simulated clock. While
// a step waits, the walk runs frames, blocking a few milliseconds between
// two frames for the service threads to deliver (a reply, a connection
// status), so the simulated clock does not race ahead of the network while
// nothing happens; a step that only lets the clock run takes its frames
// back to back. A step that is not done within its real-time limit ends
// the walk as failed, naming the step. A step that hangs on an earlier
// one the walk skipped is skipped too, without waiting.
class Walk {
public:
    enum class Result { Finished, Failed, Stopped };
    // Runs one frame; false when the caller ends the run (its time is up,
    // the game ended itself).
    using Frame = std::function<bool()>;
    // Each line the walk reports: a step done (its name, and what it read),
    // skipped, failed.
    using Report = std::function<void(const std::string& line)>;

    Walk(std::vector<WalkStep> steps, Frame frame, Report report);

    Result run(lumen::Engine& engine);
    // Runs frames as a waiting step does, until the engine's clock has moved
    // on by `seconds` (what the last screen asks on entering is answered
    // meanwhile); false when the run ended first.
    bool settle(lumen::Engine& engine, double seconds);
    // The step the walk failed or stopped on ("" when it finished).
    const std::string& stoppedAt() const { return stoppedAt_; }

private:
    // One frame, after the service threads had a few milliseconds to post
    // when `waitForServices`.
    bool frame(bool waitForServices);

    std::vector<WalkStep> steps_;
    Frame frame_;
    Report report_;
    std::string stoppedAt_;
};
