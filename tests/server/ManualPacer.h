#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include <asio/io_context.hpp>

#include "server/battle/StagePacer.h"

// The battle clock of the in-process server: it stands still until the test
// moves it. advance() runs, on the server's thread, every push that falls
// due by then, in the order they fall due, and returns once they are sent.
class ManualPacer : public gameserver::StagePacer {
public:
    explicit ManualPacer(asio::io_context& context) : context_(context) {}

    void after(double seconds, std::function<void()> due) override;

    // Any thread but the server's.
    void advance(double seconds);

private:
    asio::io_context& context_;
    int64_t nowMicros_ = 0;  // the server's thread only
    uint64_t order_ = 0;
    std::map<std::pair<int64_t, uint64_t>, std::function<void()>> waiting_;
};
