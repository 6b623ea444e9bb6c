#pragma once
#include <functional>

namespace gameserver {

// The clock a running stage is streamed on: each action is sent once the
// one before has played. Runs `due` on the server's thread once `seconds`
// of battle time have passed. game_server paces on the machine's clock
// (TimerPacer); the tests use a clock they move by hand.
class StagePacer {
public:
    virtual ~StagePacer() = default;
    virtual void after(double seconds, std::function<void()> due) = 0;
};

}  // namespace gameserver
