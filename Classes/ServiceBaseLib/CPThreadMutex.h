#pragma once
#include <mutex>

// A scoped lock over a mutex that can also be unlocked and locked again.
class CPThreadMutex {
public:
    CPThreadMutex(std::mutex& mutex, bool unlockWhenDone = true) : mutex_(mutex), unlock_(unlockWhenDone) { Lock(); }
    ~CPThreadMutex() {
        if (unlock_ && locked_) Unlock();
    }
    CPThreadMutex(const CPThreadMutex&) = delete;
    CPThreadMutex& operator=(const CPThreadMutex&) = delete;

    void Lock() {
        mutex_.lock();
        locked_ = true;
    }
    void Unlock() {
        locked_ = false;
        mutex_.unlock();
    }

private:
    std::mutex& mutex_;
    bool unlock_;
    bool locked_ = false;
};
