#pragma once
#include <string>
#include <vector>

#include <json/value.h>

namespace gameserver {

// What a gate root's "gate.json" says: the application record the gate
// hands every client, the resource packages it can offer (each a file under
// the root's "packages/"), and the game servers with the client versions
// each admits.
//
//   {"app_ver": {"ver": 1, "is_debug": 0, "show_ver": "1.0.0", "desc": "",
//                "download_url": "..."},
//    "packages": [{"ver": 2, "is_debug": 0, "show_ver": "1.0.1", "desc": "",
//                  "file": "res_2.zip"}],
//    "servers": [{"id": 1, "name": "...", "address": "127.0.0.1", "port": 18500,
//                 "recommand_status": 1, "open_status": 1,
//                 "req_min_client_app_ver": 1, "req_max_client_app_ver": 9}]}
class GateCatalog {
public:
    struct Package {
        int ver = 0;
        int isDebug = 0;
        std::string showVer;
        std::string desc;
        std::string file;  // a plain name under packages/
    };

    static constexpr const char* kFileName = "gate.json";
    static constexpr const char* kPackagesDir = "packages/";
    static constexpr const char* kAppKey = "app_ver";
    static constexpr const char* kPackagesKey = "packages";
    static constexpr const char* kServersKey = "servers";
    static constexpr const char* kFileKey = "file";

    // Reads root + "/gate.json"; false with `error` set when it is missing,
    // not JSON, or a record lacks a field or has one of the wrong type.
    bool load(const std::string& root, std::string& error);
    // The same from a text (`source` names it in errors).
    bool parse(const std::string& text, const std::string& source, std::string& error);

    // A name that stays inside packages/: letters, digits, '.', '_' and
    // '-', not starting with '.'.
    static bool isPlainName(const std::string& name);

    const Json::Value& app() const { return app_; }
    // Ascending "ver", as the client installs them.
    const std::vector<Package>& packages() const { return packages_; }
    const Json::Value& servers() const { return servers_; }

private:
    Json::Value app_{Json::objectValue};
    std::vector<Package> packages_;
    Json::Value servers_{Json::arrayValue};
};

}  // namespace gameserver
