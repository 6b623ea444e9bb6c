/*
 * Writes whole lines to standard error under a mutex, after reading an atomic quiet flag that
 * needs no lock.
 */
#include "server/base/ServerLog.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace gameserver {

namespace {
std::atomic<bool> quiet{false};
std::mutex writing;
}  // namespace

void ServerLog::line(const std::string& text) {
    if (quiet.load()) return;
    std::lock_guard<std::mutex> lock(writing);
    std::fprintf(stderr, "game_server: %s\n", text.c_str());
}

void ServerLog::setQuiet(bool on) { quiet.store(on); }

}  // namespace gameserver
