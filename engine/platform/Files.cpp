/*
 * Finds files by relative name along an ordered list of folders, and writes only below the
 * writable directory. Set both folders before setSearchPaths(), which copies them into the list;
 * changing a folder later does not rebuild it. Lookups go through resolve() and its cache, while
 * writes and removals go through writableFullPath(). Changes end in forget(), which empties the
 * cache and moves the generation that readers compare.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "engine/platform/Log.h"

namespace lumen {

namespace {

std::string withSlash(const std::string& dir) {
    if (dir.empty() || dir.back() == '/') return dir;
    return dir + "/";
}

// Looks at whole components: "a/../b" and "a/.." are caught, while "a..b" is an ordinary name.
bool hasDotDot(const std::string& path) {
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
        start = end + 1;
    }
    return false;
}

bool isRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

// A missing file yields the default stamp, so two stamps of missing files compare equal. The
// nanoseconds tell apart rewrites within one second.
Files::Stamp Files::stampOf(const std::string& fullPath) {
    Stamp stamp;
    struct stat st;
    if (fullPath.empty() || ::stat(fullPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<int64_t>(st.st_size);
    stamp.modifiedSeconds = static_cast<int64_t>(st.st_mtim.tv_sec);
    stamp.modifiedNanos = static_cast<int64_t>(st.st_mtim.tv_nsec);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

void Files::forget() {
    cache_.clear();
    ++generation_;
}

void Files::setWritablePath(const std::string& dir) {
    writable_ = withSlash(dir);
    forget();
}

void Files::setAssetRoot(const std::string& dir) {
    assetRoot_ = withSlash(dir);
    forget();
}

// With "/w/" and "/a/" as the folders, the path "hd" gives "/w/hd/", "/a/hd/", "/w/", "/a/". All
// writable entries come before the asset ones, which is what lets a download hide a packaged file.
void Files::setSearchPaths(const std::vector<std::string>& paths) {
    forget();
    searchPaths_.clear();
    for (const auto& p : paths) {
        searchPaths_.push_back(withSlash(!p.empty() && p[0] == '/' ? p : writable_ + p));
    }
    for (const auto& p : paths) {
        searchPaths_.push_back(withSlash(!p.empty() && p[0] == '/' ? p : assetRoot_ + p));
    }
    // The two folders themselves close the list, a file at the writable
    // root (a deployment's settings) hiding the packaged one.
    for (const std::string* root : {&writable_, &assetRoot_}) {
        bool listed = false;
        for (const auto& entry : searchPaths_) listed = listed || entry == *root;
        if (!listed) searchPaths_.push_back(*root);
    }
}

bool Files::isSafeName(const std::string& name) { return !name.empty() && name[0] != '/' && !hasDotDot(name); }

std::string Files::resolve(const std::string& name) {
    if (name.empty()) return std::string();
    if (!isSafeName(name)) {
        logError("refused file name outside the game folders: %s", name.c_str());
        return std::string();
    }
    auto cached = cache_.find(name);
    // A hit is returned without looking at the disk again, so changes made around this class need
    // purgeCache().
    if (cached != cache_.end()) return cached->second;
    for (const auto& entry : searchPaths_) {
        std::string full = entry + name;
        if (isRegularFile(full)) {
            cache_[name] = full;
            return full;
        }
    }
    // Misses are not cached: a file that appears later is found by the next call.
    return std::string();
}

// An empty file and a missing one look the same here; exists() tells them apart.
std::string Files::readAll(const std::string& name) {
    std::string path = resolve(name);
    std::string out;
    if (path.empty() || !readFileAt(path, out)) return std::string();
    return out;
}

// Returns false with `out` empty on any failure, never a partial read. An empty file returns true.
bool Files::readFileAt(const std::string& fullPath, std::string& out) {
    out.clear();
    int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    // Read in place at the size the file has (tables reach megabytes): one
    // allocation, no copy; a file that tells no size is read to its end.
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0;
    const size_t size = ok && st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    out.resize(size);
    size_t got = 0;
    while (ok) {
        if (got == out.size()) {
            // A known size ends the read without one more call. With size 0 the buffer grows by
            // 65536 bytes at a time until read() returns 0.
            if (size > 0 && got == size) break;  // all of it
            out.resize(out.size() + 65536);
        }
        ssize_t n = ::read(fd, &out[got], out.size() - got);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    // Drops the unused tail of the last block, or the missing end of a file that shrank while it
    // was read.
    out.resize(ok ? got : 0);
    return ok;
}

// Returns "" for a refused path, and the writers test for that. The check is on the text alone.
std::string Files::writableFullPath(const std::string& path) const {
    if (writable_.empty() || path.empty() || hasDotDot(path)) return std::string();
    if (path[0] == '/') {
        // The trailing slash of writable_ matters: with "/w/", "/w/a" is inside and "/w2/a" is
        // not. The second test admits the folder itself written as "/w".
        bool inside = path.compare(0, writable_.size(), writable_) == 0 || path + "/" == writable_;
        return inside ? path : std::string();
    }
    return writable_ + path;
}

bool Files::createDirectory(const std::string& path) {
    std::string full = writableFullPath(path);
    if (full.empty()) {
        logError("refused folder outside the writable directory: %s", path.c_str());
        return false;
    }
    // Stops at each slash and at the end, so "/w/a/b" makes "/w", "/w/a" and "/w/a/b" in turn.
    // Starting at 1 skips the leading slash.
    for (size_t pos = 1; pos <= full.size(); ++pos) {
        if (pos != full.size() && full[pos] != '/') continue;
        std::string prefix = full.substr(0, pos);
        if (isDirectory(prefix)) continue;
        // EEXIST is accepted because the folder may be created by someone else between the check
        // and mkdir().
        if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) {
            logError("cannot create folder %s", prefix.c_str());
            return false;
        }
    }
    forget();
    return true;
}

// The folder must already exist. On failure a previous file of this name keeps its contents.
bool Files::writeFile(const std::string& path, const std::string& bytes) {
    std::string full = writableFullPath(path);
    if (full.empty() || full.back() == '/') {
        logError("refused file outside the writable directory: %s", path.c_str());
        return false;
    }
    // The temporary file lies in the same folder, so the rename stays on one file system and
    // replaces the old file in one step.
    std::string temp = full + ".part";
    FILE* file = std::fopen(temp.c_str(), "wb");
    if (file == nullptr) {
        logError("cannot write %s", full.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Each call stands left of `&& ok` so that it runs even after an earlier failure; otherwise
    // the file could be left open. The fsync comes before the rename, so the final name does not
    // point to data still unwritten after a crash.
    ok = std::fflush(file) == 0 && ok;
    ok = ::fsync(::fileno(file)) == 0 && ok;
    ok = std::fclose(file) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), full.c_str()) != 0) {
        std::remove(temp.c_str());
        logError("cannot write %s", full.c_str());
        return false;
    }
    forget();
    return true;
}

// Returns false without a log line when the file is missing or unlink() fails, as it does on a
// folder.
bool Files::removeFile(const std::string& path) {
    std::string full = writableFullPath(path);
    if (full.empty()) {
        logError("refused file outside the writable directory: %s", path.c_str());
        return false;
    }
    forget();
    return ::unlink(full.c_str()) == 0;
}

}  // namespace lumen
