/*
 * Passes functions from the posting threads to the thread that drains them, in order.
 */
#include "engine/core/ThreadQueue.h"

namespace lumen {

void ThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(fn));
}

size_t ThreadQueue::drain() {
    std::deque<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Taking the whole batch lets the functions run unlocked, so they can call post
        // themselves.
        batch.swap(queue_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

size_t ThreadQueue::pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

}  // namespace lumen
