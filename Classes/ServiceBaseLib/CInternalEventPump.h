#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "ServiceBaseLib/ST_EVENT.h"

// A service's event queue: at most 50000 events of at most 16512 payload
// bytes, one mutex and one condition variable. Any thread may push; the
// owner pops. Buffers are reused through a free list.
class CInternalEventPump {
public:
    static constexpr size_t kMaxEvents = 50000;

    explicit CInternalEventPump(int serviceId, size_t limit = kMaxEvents) : serviceId_(serviceId), limit_(limit) {}
    virtual ~CInternalEventPump() = default;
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

    // Wakes a waiting owner (used when the service stops).
    void Wake();

private:
    mutable std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::unique_ptr<ST_EVENT>> queue_;
    std::deque<std::unique_ptr<ST_EVENT>> free_;
    bool open_ = false;
    bool woken_ = false;
    int serviceId_;
    size_t limit_;
};
