/*
 * Hands `due` to the io_context, never calling it inside after(), so actions that each schedule
 * the next do not nest.
 */
#include "server/battle/TimerPacer.h"

#include <chrono>
#include <memory>

#include <asio/post.hpp>
#include <asio/steady_timer.hpp>

namespace gameserver {

void TimerPacer::after(double seconds, std::function<void()> due) {
    const double scaled = seconds * factor_;
    if (scaled <= 0) {
        asio::post(context_, std::move(due));
        return;
    }
    auto timer = std::make_shared<asio::steady_timer>(
        context_,
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(scaled)));
    // The handler's copy of the pointer keeps the timer alive; destroying the timer would cancel
    // the wait.
    timer->async_wait([timer, due = std::move(due)](const asio::error_code& error) {
        if (!error) due();
    });
}

}  // namespace gameserver
