#include "server/store/DataLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace gameserver {

namespace {
constexpr const char* kLockFile = "game.lock";
}  // namespace

bool DataLock::take(const std::string& dir, std::string& error) {
    release();
    const std::string path = dir + "/" + kLockFile;
    // Not inherited: a program this process starts must not hold the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        error = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "the data folder " + dir + " is in use by another game server (" + path + " is locked)"
                    : "cannot lock " + path + ": " + std::strerror(why);
        return false;
    }
    fd_ = fd;
    return true;
}

void DataLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // closing the only descriptor lets the lock go
    fd_ = -1;
}

}  // namespace gameserver
