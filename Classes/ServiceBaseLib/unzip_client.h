#pragma once
#include <string>

class CServiceBase;

// Unpacks a downloaded resource package (a zip whose entry names are paths
// under the writable directory) on the version-check service's thread,
// reporting each entry to the logic service.
class unzip_client {
public:
    // An entry name and its terminating zero fit this buffer, or the
    // package fails.
    static constexpr size_t kMaxNameBytes = 512;
    static constexpr size_t kCopyBytes = 8192;

    explicit unzip_client(CServiceBase* service) : service_(service) {}

    // True when every entry was unpacked under `target` (which ends with
    // "/"). Entries before a failure stay.
    bool unzip(const std::string& zip_path, const std::string& target);
    // Makes base + each prefix of `name` that ends at a "/", in order.
    static bool check_file_name_to_create_dir(const std::string& base, const std::string& name);
    // One folder, 0755; true when it was made or already was there.
    static bool create_dir(const std::string& path);
    // Whether an entry of that name lands under the target: not absolute,
    // no ".." part.
    static bool is_safe_entry_name(const std::string& name);

private:
    CServiceBase* service_;
};
