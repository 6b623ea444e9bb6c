/*
 * Builds the two JSON replies from the loaded catalog and reads the numbers of a query. Both lists
 * grow through appendIfFits, which adds a record, measures the whole written reply and takes the
 * record out again when it is too long. The first record that does not fit ends its list.
 */
#include "server/gate/GateReplies.h"

#include <charconv>

#include "server/base/JsonText.h"
#include "server/gate/GateKeys.h"

namespace gameserver {

namespace {

// Appends `record` to `list` (a member of `reply`) when the written reply
// still fits; false, with `list` as before, when it does not.
bool appendIfFits(Json::Value& reply, Json::Value& list, const Json::Value& record) {
    // `list` must be `reply` itself or lie inside it, or the size would miss the record. Writing
    // the full text counts separators and escapes too, at the cost of one write for each record
    // tried.
    list.append(record);
    if (JsonText::write(reply).size() <= GateReplies::kMaxReply) return true;
    Json::Value removed;
    list.removeIndex(list.size() - 1, &removed);
    return false;
}

Json::Value releaseRecord(int ver, int isDebug, const std::string& showVer, const std::string& desc,
                          const std::string& url) {
    Json::Value record(Json::objectValue);
    record[gatekey::kVer] = ver;
    record[gatekey::kIsDebug] = isDebug;
    record[gatekey::kShowVer] = showVer;
    record[gatekey::kDesc] = desc;
    record[gatekey::kDownloadUrl] = url;
    return record;
}

}  // namespace

std::string GateReplies::version(const GateCatalog& catalog, const std::string& baseAddress, int clientResVer) {
    using namespace gatekey;
    const Json::Value& app = catalog.app();
    Json::Value reply(Json::objectValue);
    reply[kAppVer] = releaseRecord(app[kVer].asInt(), app[kIsDebug].asInt(), app[kShowVer].asString(),
                                   app[kDesc].asString(), app[kDownloadUrl].asString());
    // Set to an empty array first, so the key is present as [] even when no package is newer.
    Json::Value& list = reply[kResVerList] = Json::Value(Json::arrayValue);
    for (const GateCatalog::Package& package : catalog.packages()) {
        // A client at 2 is not sent package 2 again; its list starts at 3.
        if (package.ver <= clientResVer) continue;
        const std::string url = baseAddress + GateCatalog::kPackagesDir + package.file;
        // Stops instead of trying a smaller, later package: a client that moved on to that version
        // would never be offered the one left out.
        if (!appendIfFits(reply, list, releaseRecord(package.ver, package.isDebug, package.showVer, package.desc, url)))
            break;
    }
    return JsonText::write(reply);
}

std::string GateReplies::serverList(const GateCatalog& catalog, int clientAppVer) {
    // The list is the reply itself; a holder keeps appendIfFits to one shape.
    Json::Value holder(Json::arrayValue);
    for (const Json::Value& server : catalog.servers()) {
        // Both ends belong to the range: 1 to 99 takes 1 and 99 and leaves out 100.
        if (server[gatekey::kReqMin].asInt() > clientAppVer || clientAppVer > server[gatekey::kReqMax].asInt())
            continue;
        if (!appendIfFits(holder, holder, server)) break;
    }
    return JsonText::write(holder);
}

bool GateReplies::readInteger(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // Refuses "", "12a", "+5" and " 7", and also 2147483648, which overflows an int. `out` is
    // written only on success.
    if (text.empty() || error != std::errc() || stop != end) return false;
    out = value;
    return true;
}

}  // namespace gameserver
