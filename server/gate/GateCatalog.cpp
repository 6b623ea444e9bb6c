/*
 * Reads the gate's JSON text into an application record, a sorted package list and a server array.
 * load() fetches the text and parse() checks every record before it stores anything, so a failed
 * call sets `error` and leaves the earlier catalog in place. Packages become typed values, while
 * the application and server records stay JSON and keep any further fields they have.
 */
#include "server/gate/GateCatalog.h"

#include <algorithm>
#include <initializer_list>

#include "engine/platform/Files.h"
#include "server/base/JsonField.h"
#include "server/base/JsonText.h"
#include "server/gate/GateKeys.h"

namespace gameserver {

namespace {

// Reading a missing key of a const JSON object gives null, so an absent field fails just like one
// of the wrong type. The record must be an object, which is why callers test isObject() first.
bool hasIntegers(const Json::Value& record, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(),
                       [&record](const char* key) { return JsonField::isInteger(record[key]); });
}

bool hasStrings(const Json::Value& record, std::initializer_list<const char*> keys) {
    return std::all_of(keys.begin(), keys.end(), [&record](const char* key) { return record[key].isString(); });
}

bool isAppRecord(const Json::Value& app) {
    using namespace gatekey;
    return app.isObject() && hasIntegers(app, {kVer, kIsDebug}) && hasStrings(app, {kShowVer, kDesc, kDownloadUrl});
}

// The name test stands last because asString() throws on an array or object, and hasStrings() has
// ruled those out by then.
bool isPackageRecord(const Json::Value& package) {
    using namespace gatekey;
    return package.isObject() && hasIntegers(package, {kVer, kIsDebug}) &&
           hasStrings(package, {kShowVer, kDesc, GateCatalog::kFileKey}) &&
           GateCatalog::isPlainName(package[GateCatalog::kFileKey].asString());
}

bool isServerRecord(const Json::Value& server) {
    using namespace gatekey;
    // isUInt() also turns away a negative id, which a plain integer test would let through.
    return server.isObject() && server[kId].isUInt() && hasStrings(server, {kName, kAddress}) &&
           hasIntegers(server, {kPort, kRecommandStatus, kOpenStatus, kReqMin, kReqMax});
}

}  // namespace

bool GateCatalog::load(const std::string& root, std::string& error) {
    const std::string path = root + "/" + kFileName;
    std::string text;
    if (!lumen::Files::readFileAt(path, text)) {
        error = "cannot read " + path;
        return false;
    }
    return parse(text, path, error);
}

bool GateCatalog::parse(const std::string& text, const std::string& source, std::string& error) {
    Json::Value root;
    if (!JsonText::parse(text, root) || !root.isObject()) {
        error = source + ": not a JSON object";
        return false;
    }
    const Json::Value& app = root[kAppKey];
    if (!isAppRecord(app)) {
        error = source + ": \"" + kAppKey + "\" needs ver, is_debug, show_ver, desc and download_url";
        return false;
    }
    const Json::Value& packages = root[kPackagesKey];
    const Json::Value& servers = root[kServersKey];
    if (!packages.isArray() || !servers.isArray()) {
        error = source + ": \"" + kPackagesKey + "\" and \"" + kServersKey + "\" must be arrays";
        return false;
    }
    // Collected in a local list, so a bad package or server further on leaves packages_ as it was.
    std::vector<Package> read;
    for (const Json::Value& package : packages) {
        if (!isPackageRecord(package)) {
            error = source + ": a package needs ver, is_debug, show_ver, desc and a plain file name";
            return false;
        }
        read.push_back({package[gatekey::kVer].asInt(), package[gatekey::kIsDebug].asInt(),
                        package[gatekey::kShowVer].asString(), package[gatekey::kDesc].asString(),
                        package[kFileKey].asString()});
    }
    for (const Json::Value& server : servers) {
        if (!isServerRecord(server)) {
            error = source + ": a server needs id, name, address, port, recommand_status, open_status, " +
                    "req_min_client_app_ver and req_max_client_app_ver";
            return false;
        }
    }
    // Stable, so packages with the same ver keep their order in the text; vers 3, 1, 2 become 1,
    // 2, 3.
    std::stable_sort(read.begin(), read.end(), [](const Package& a, const Package& b) { return a.ver < b.ver; });
    app_ = app;
    packages_ = std::move(read);
    servers_ = servers;
    return true;
}

bool GateCatalog::isPlainName(const std::string& name) {
    // The first-character test rules out "." and "..", and the character set below has no slash or
    // backslash. So "res_2.zip" passes, while "../res_2.zip" and "a/b.zip" do not.
    if (name.empty() || name[0] == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

}  // namespace gameserver
