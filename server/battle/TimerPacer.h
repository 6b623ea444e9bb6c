#pragma once
#include <functional>

#include <asio/io_context.hpp>

#include "server/battle/StagePacer.h"

namespace gameserver {

// Battle time on the machine's steady clock, scaled by `factor`
// (game_server --battle-pace): 1 plays in real time, 0.5 twice as fast,
// 0 sends a whole stage at once.
class TimerPacer : public StagePacer {
public:
    TimerPacer(asio::io_context& context, double factor) : context_(context), factor_(factor) {}

    void after(double seconds, std::function<void()> due) override;

private:
    asio::io_context& context_;
    double factor_;
};

}  // namespace gameserver
