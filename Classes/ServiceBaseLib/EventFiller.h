#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "ServiceBaseLib/CInternalEventPump.h"

// Events written straight into a service's queue, all under one hold of
// its lock: the socket thread deciphers each received frame into its event
// so, copying it once. The events are written in room taken from the
// queue and then added together; the owner sees them, and is woken, once
// the filler ends.
class EventFiller {
public:
    // Without a queue every event is refused.
    explicit EventFiller(CInternalEventPump* pump);
    ~EventFiller();
    EventFiller(const EventFiller&) = delete;
    EventFiller& operator=(const EventFiller&) = delete;

    // How many more events the queue takes now (none when it is closed).
    size_t room() const {
        if (pump_ == nullptr || !pump_->open_) return 0;
        return pump_->limit_ > pump_->queue_.count() ? pump_->limit_ - pump_->queue_.count() : 0;
    }
    // Room for events taking `bytes` (EventBlock::bytesFor each): they are
    // written there with EventBlock::write, one after another, then added
    // with commit. Only while room() is above 0.
    uint8_t* space(size_t bytes) { return pump_->queue_.space(bytes); }
    void commit(size_t bytes, size_t events) {
        pump_->queue_.commit(bytes, events);
        added_ += events;
    }
    // Events that found no room; each is told with the overflow line
    // (unless the queue is closed) when the filler ends.
    void refuse(size_t events);

private:
    CInternalEventPump* pump_;
    std::unique_lock<std::mutex> lock_;
    size_t added_ = 0;
    size_t refused_ = 0;  // overflow lines to print
};
