#pragma once
#include <deque>
#include <functional>
#include <mutex>

namespace lumen {

// Work handed to the engine thread from any thread; drained in FIFO order
// at the start of the next frame step. Work queued while draining waits for
// the step after.
class ThreadQueue {
public:
    void post(std::function<void()> fn);
    size_t drain();
    size_t pending() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> queue_;
};

}  // namespace lumen
