#pragma once
#include <string>

namespace gameserver {

// The one server that uses a data folder: an exclusive advisory lock
// (flock) on DIR/game.lock, held from take() until the lock is destroyed or
// released. Two servers on one store would both answer an action while the
// store keeps one of them.
class DataLock {
public:
    DataLock() = default;
    ~DataLock() { release(); }
    DataLock(const DataLock&) = delete;
    DataLock& operator=(const DataLock&) = delete;

    // False, with `error` set, when the folder's lock file cannot be made
    // or another server (this process's or another's) holds it.
    bool take(const std::string& dir, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace gameserver
