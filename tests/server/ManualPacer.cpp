/*
 * Keeps callbacks in a map sorted by due time and runs them when a test moves the clock.
 */
#include "server/ManualPacer.h"

#include <cmath>
#include <future>
#include <memory>

#include <asio/post.hpp>

namespace {
int64_t micros(double seconds) { return static_cast<int64_t>(std::llround(seconds * 1e6)); }
}  // namespace

void ManualPacer::after(double seconds, std::function<void()> due) {
    // The running number keeps callbacks due in the same microsecond apart and in the order they
    // were added.
    waiting_.emplace(std::make_pair(nowMicros_ + micros(seconds), order_++), std::move(due));
}

void ManualPacer::advance(double seconds) {
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    asio::post(context_, [this, seconds, done] {
        const int64_t until = nowMicros_ + micros(seconds);
        while (!waiting_.empty() && waiting_.begin()->first.first <= until) {
            auto next = waiting_.begin();
            nowMicros_ = next->first.first;
            std::function<void()> due = std::move(next->second);
            // Taken out before it runs, as the callback may itself call after().
            waiting_.erase(next);
            due();
        }
        nowMicros_ = until;
        done->set_value();
    });
    finished.wait();
}
