#pragma once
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
class Files {
public:
    // Both folders get a trailing "/".
    void setWritablePath(const std::string& dir);
    const std::string& writablePath() const { return writable_; }
    void setAssetRoot(const std::string& dir);
    const std::string& assetRoot() const { return assetRoot_; }

    // Rebuilds the lookup list: every path under the writable directory (an
    // absolute path is kept as given), then every path under the asset root,
    // then the asset root itself unless an entry already equals it. Clears
    // the resolved-path cache.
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
    // Forget resolved paths (after files were written or removed).
    void purgeCache() { cache_.clear(); }

private:
    std::string writable_;
    std::string assetRoot_;
    std::vector<std::string> searchPaths_;
    std::unordered_map<std::string, std::string> cache_;
};

}  // namespace lumen
