#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "ServiceBaseLib/EventBlock.h"
#include "ServiceBaseLib/ST_EVENT.h"

// A service's event queue: at most 50000 events of at most 16512 payload
// bytes, one mutex and one condition variable. Any thread may push; the
// owner pops. Only a record's header and the first `length` bytes of its
// payload are written and copied; no reader looks past them. The queue's
// memory is reused, so a steady flow of events allocates nothing.
class CInternalEventPump {
public:
    static constexpr size_t kMaxEvents = 50000;

    explicit CInternalEventPump(int serviceId, size_t limit = kMaxEvents) : serviceId_(serviceId), limit_(limit) {}
    virtual ~CInternalEventPump();
    CInternalEventPump(const CInternalEventPump&) = delete;
    CInternalEventPump& operator=(const CInternalEventPump&) = delete;

    // False when closed, oversized or full (the overflow line is printed).
    virtual bool Push(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1, int32_t p2,
                      int32_t p3);
    virtual bool Pop(ST_EVENT& out);
    // Returns when an event is there or after `ms` milliseconds.
    virtual void Wait(uint32_t ms);
    virtual bool Open();
    virtual bool IsOpen() const;
    virtual void Close();
    virtual size_t GetSize() const;

    // Every queued event at once, oldest first, into `events` (emptied
    // first). False when nothing was queued or the queue is closed.
    bool TakeAll(EventBlock& events);
    // A drain that is done: while nothing new is queued, the queue goes on
    // in the memory the drain had (warm from its reading) and the drain
    // keeps the queue's.
    void GiveBack(EventBlock& events);
    // A drain that stopped early: the events of `events` from `at` on go
    // back to the front of the queue, in their order.
    void PutBack(EventBlock& events, size_t at);

    // Wakes a waiting owner (used when the service stops).
    void Wake();

    // For an owner that waits on descriptors of its own as well (poll): a
    // descriptor that becomes readable whenever an event is queued or the
    // owner is woken, made once, before others post; -1 when none could be
    // made. ClearWakeFd reads it empty.
    int EnableWakeFd();
    void ClearWakeFd();

private:
    friend class EventFiller;

    // Whether an event of that payload length can be queued now (under
    // the lock).
    bool admits(int32_t length) const {
        return length >= 0 && length <= ST_EVENT::kPayloadMax && queue_.count() < limit_;
    }
    void printOverflow(size_t size) const;
    // Tells a waiting owner (under the lock): the condition variable and
    // the wake descriptor.
    void signal();

    mutable std::mutex mutex_;
    std::condition_variable ready_;
    EventBlock queue_;
    EventBlock spare_;  // the memory of an earlier put-back, for the next
    bool open_ = false;
    bool woken_ = false;
    int serviceId_;
    size_t limit_;
    std::atomic<int> wakeFd_{-1};
};
