/*
 * Keeps handlers in a map under one mutex, which each method holds for its whole body.
 */
#include "server/network/HandlerRegistry.h"

namespace gameserver {

void HandlerRegistry::add(uint32_t frameType, int kind, Handler handler) {
    std::lock_guard<std::mutex> lock(mutex_);
    handlers_[{frameType, kind}] = std::move(handler);
}

bool HandlerRegistry::remove(uint32_t frameType, int kind) {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.erase({frameType, kind}) > 0;
}

Handler HandlerRegistry::find(uint32_t frameType, int kind) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto found = handlers_.find({frameType, kind});
    // Returns a copy, so the caller runs the handler with the lock released and the handler may
    // itself add or remove entries, even its own.
    return found == handlers_.end() ? Handler() : found->second;
}

size_t HandlerRegistry::size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return handlers_.size();
}

}  // namespace gameserver
