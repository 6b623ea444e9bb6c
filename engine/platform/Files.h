#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace lumen {

// File access of the game: the packaged assets (read-only) and the writable
// directory (downloads, settings), with the search-path lookup that lets a
// downloaded file hide the packaged file of the same relative name.
//
// Names that come from data (table rows, layout names, package entries) are
// refused when they are absolute or contain a ".." component: they are not
// found, and one error line is logged.
//
// Readers that keep what they parsed (the game's table lookups) stay
// current through two signals: the generation, which moves whenever the
// lookup may resolve differently or a file changed through this class, and
// a file's stamp, which shows a file changed behind its back.
class Files {
public:
    // What one stat() tells of a file: enough to see that it was rewritten
    // (size, modification time) or replaced by another file (inode).
    struct Stamp {
        bool exists = false;
        int64_t size = 0;
        int64_t modifiedSeconds = 0;
        int64_t modifiedNanos = 0;
        uint64_t inode = 0;
        bool operator==(const Stamp& other) const {
            return exists == other.exists && size == other.size && modifiedSeconds == other.modifiedSeconds &&
                   modifiedNanos == other.modifiedNanos && inode == other.inode;
        }
        bool operator!=(const Stamp& other) const { return !(*this == other); }
    };
    // The stamp of a file by its full path; `exists` false when there is
    // no regular file there (or the path is "").
    static Stamp stampOf(const std::string& fullPath);

    // Both folders get a trailing "/".
    void setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writable_; }
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }

    // Rebuilds the lookup list: every path under the writable directory (an
    // absolute path is kept as given), then every path under the asset root,
    // then the writable directory itself and the asset root itself, each
    // unless an entry already equals it. Clears the resolved-path cache (as
    // changing either folder does).
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    static bool isSafeName(const std::string& name);

    // The full path of the first hit in list order ("" when not found).
    std::string resolve(const std::string& name);
    bool exists(const std::string& name) { return !resolve(name).empty(); }
    // The file's exact bytes; "" when it is missing or unreadable.
    std::string readAll(const std::string& name);
    // Reads a file by its full path, without the search paths.
    static bool readFileAt(const std::string& fullPath, std::string& out);

    // Writing happens inside the writable directory only; `path` is relative
    // to it or an absolute path inside it.
    std::string writableFullPath(const std::string& path) const;
    bool createDirectory(const std::string& path);                      // mkdir -p, mode 0755
    bool writeFile(const std::string& path, const std::string& bytes);  // atomic
    bool removeFile(const std::string& path);
    // Forget resolved paths (after files were written or removed around
    // this class, as the resource update unpacks its packages).
    void purgeCache() { forget(); }

    // Moves on every write, removal, folder creation and purge through this
    // class, and when the folders or the search paths change; a name that
    // was found resolves to the same path for as long as it stays.
    uint64_t generation() const { return generation_; }

private:
    void forget();

    std::string writable_;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> cache_;
    uint64_t generation_ = 0;
};

}  // namespace lumen
