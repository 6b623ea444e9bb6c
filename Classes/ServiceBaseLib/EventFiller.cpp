/*
 * Keeps the queue locked for the filler's whole life, then wakes the owner if events were added,
 * and prints overflow lines only after unlocking.
 */
#include "ServiceBaseLib/EventFiller.h"

EventFiller::EventFiller(CInternalEventPump* pump) : pump_(pump) {
    if (pump_ != nullptr) lock_ = std::unique_lock<std::mutex>(pump_->mutex_);
}

EventFiller::~EventFiller() {
    if (pump_ == nullptr) return;
    if (added_ > 0) pump_->signal();
    const size_t size = pump_->queue_.count();
    lock_.unlock();
    for (size_t k = 0; k < refused_; ++k) pump_->printOverflow(size);
}

void EventFiller::refuse(size_t events) {
    if (pump_ != nullptr && pump_->open_) refused_ += events;
}
