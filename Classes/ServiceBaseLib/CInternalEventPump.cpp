#include "ServiceBaseLib/CInternalEventPump.h"

#include <chrono>
#include <cstdio>
#include <cstring>

bool CInternalEventPump::Push(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1, int32_t p2,
                              int32_t p3) {
    if (!IsOpen()) return false;
    if (length < 0 || length > ST_EVENT::kPayloadMax || (length > 0 && data == nullptr)) {
        std::printf("CInternalEventPump (%lu) size overflow %lu \n", static_cast<unsigned long>(serviceId_),
                    static_cast<unsigned long>(GetSize()));
        return false;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    if (queue_.size() >= limit_) {
        size_t size = queue_.size();
        lock.unlock();
        std::printf("CInternalEventPump (%lu) size overflow %lu \n", static_cast<unsigned long>(serviceId_),
                    static_cast<unsigned long>(size));
        return false;
    }
    std::unique_ptr<ST_EVENT> event;
    if (!free_.empty()) {
        event = std::move(free_.front());
        free_.pop_front();
    } else {
        event = std::make_unique<ST_EVENT>();
    }
    std::memset(event.get(), 0, sizeof(ST_EVENT));
    event->sender = sender;
    event->type = type;
    event->length = length;
    event->p1 = p1;
    event->p2 = p2;
    event->p3 = p3;
    if (length > 0) std::memcpy(event->payload, data, static_cast<size_t>(length));
    queue_.push_back(std::move(event));
    ready_.notify_one();
    return true;
}

bool CInternalEventPump::Pop(ST_EVENT& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || queue_.empty()) return false;
    std::unique_ptr<ST_EVENT> event = std::move(queue_.front());
    queue_.pop_front();
    std::memcpy(&out, event.get(), sizeof(ST_EVENT));
    free_.push_back(std::move(event));
    return true;
}

void CInternalEventPump::Wait(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Emptiness is checked under the mutex, so a push cannot slip between
    // the check and the wait.
    ready_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !queue_.empty() || woken_; });
    woken_ = false;
}

bool CInternalEventPump::Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_) return false;
    open_ = true;
    return true;
}

bool CInternalEventPump::IsOpen() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

void CInternalEventPump::Close() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = false;
    while (!queue_.empty()) {
        free_.push_back(std::move(queue_.front()));
        queue_.pop_front();
    }
}

size_t CInternalEventPump::GetSize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void CInternalEventPump::Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
    ready_.notify_all();
}
