/*
 * Queues events from any thread under one mutex and hands them to the draining owner, singly
 * through Pop or as a block through TakeAll. A drain that finishes returns its block with
 * GiveBack; one that stops early returns the remaining events with PutBack. Push and Wake signal
 * the condition variable and, once enabled, the wake descriptor.
 */
#include "ServiceBaseLib/CInternalEventPump.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>

CInternalEventPump::~CInternalEventPump() {
    if (wakeFd_ >= 0) ::close(wakeFd_);
}

int CInternalEventPump::EnableWakeFd() {
    // Non-blocking, so neither reading a zero counter nor writing to a full one can stall a thread
    // that holds the mutex.
    if (wakeFd_ < 0) wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return wakeFd_;
}

void CInternalEventPump::ClearWakeFd() {
    const int fd = wakeFd_;
    if (fd < 0) return;
    uint64_t count = 0;
    // One read takes the whole counter back to zero, however many signals were added to it.
    const ssize_t got = ::read(fd, &count, sizeof count);  // nothing there: cleared already
    (void)got;
}

void CInternalEventPump::signal() {
    ready_.notify_one();
    const int fd = wakeFd_;
    if (fd < 0) return;
    const uint64_t one = 1;
    const ssize_t wrote = ::write(fd, &one, sizeof one);  // refused only when it is readable anyway
    (void)wrote;
}

void CInternalEventPump::printOverflow(size_t size) const {
    std::printf("CInternalEventPump (%lu) size overflow %lu \n", static_cast<unsigned long>(serviceId_),
                static_cast<unsigned long>(size));
}

bool CInternalEventPump::Push(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1, int32_t p2,
                              int32_t p3) {
    std::unique_lock<std::mutex> lock(mutex_);
    if (!open_) return false;
    if ((length > 0 && data == nullptr) || !admits(length)) {
        const size_t size = queue_.count();
        // The lock is released before printing, so slow output does not hold up the other threads.
        lock.unlock();
        printOverflow(size);
        return false;
    }
    queue_.append(sender, type, length, data, p1, p2, p3);
    signal();
    return true;
}

bool CInternalEventPump::Pop(ST_EVENT& out) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || queue_.empty()) return false;
    queue_.popFront(out);
    return true;
}

bool CInternalEventPump::TakeAll(EventBlock& events) {
    events.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    if (!open_ || queue_.empty()) return false;
    // The owner gets the whole queue and leaves its emptied block in its place, which keeps the
    // time under the lock short.
    queue_.swap(events);
    return true;
}

void CInternalEventPump::GiveBack(EventBlock& events) {
    events.clear();
    std::lock_guard<std::mutex> lock(mutex_);
    // If a push came in meanwhile, the queue keeps its events and nothing is exchanged.
    if (queue_.empty()) queue_.swap(events);
}

void CInternalEventPump::PutBack(EventBlock& events, size_t at) {
    std::lock_guard<std::mutex> lock(mutex_);
    // What is left of the drain, then what came in since.
    spare_.clear();
    // With A, B and C drained, a stop after A, and D pushed since, the queue becomes B, C, D.
    spare_.appendFrom(events, at);
    spare_.appendFrom(queue_, queue_.begin());
    queue_.swap(spare_);
    events.clear();
}

void CInternalEventPump::Wait(uint32_t ms) {
    std::unique_lock<std::mutex> lock(mutex_);
    // Emptiness is checked under the mutex, so a push cannot slip between
    // the check and the wait.
    ready_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return !queue_.empty() || woken_; });
    // One wait uses up the wake. A Wake that came before the wait still ends it at once.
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
    // Events still queued are dropped unhandled.
    queue_.clear();
    ClearWakeFd();  // nothing waits to be seen
}

size_t CInternalEventPump::GetSize() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.count();
}

void CInternalEventPump::Wake() {
    std::lock_guard<std::mutex> lock(mutex_);
    woken_ = true;
    ready_.notify_all();
    signal();
}
