/*
 * Turns the JSON text of gift codes into store entries, all or nothing. load() reads the file and
 * hands its text to read(), which checks the outer object, passes each row to readCode() and
 * refuses repeated codes. The first fault ends the work with a message to which each layer adds
 * its own context in front. The caller's list is replaced only after every row has passed, so a
 * failed read leaves it as it was.
 */
#include "server/rules/event/GiftCodeFile.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include <json/value.h>

#include "server/base/JsonField.h"
#include "server/base/JsonText.h"

namespace gameserver {

namespace {

constexpr const char* kCodes = "gift_codes";
constexpr const char* kCode = "code";
constexpr const char* kDrops = "drops";

// Whether `value` is an object of exactly the members `names`.
bool onlyMembers(const Json::Value& value, std::initializer_list<const char*> names) {
    // With distinct names, an equal size and the presence of each name together rule out extra
    // members, so an additional or misspelt key is refused rather than ignored.
    if (!value.isObject() || value.size() != names.size()) return false;
    for (const char* name : names)
        if (!value.isMember(name)) return false;
    return true;
}

// One code of the file; empty when it is good.
std::string readCode(const Json::Value& row, const GameTables& tables, Store::GiftCode& code) {
    if (!onlyMembers(row, {kCode, kDrops})) return "is not an object of \"code\" and \"drops\"";
    if (!row[kCode].isString()) return "needs a text \"code\"";
    code.code = row[kCode].asString();
    if (code.code.empty() || code.code.size() > GiftCodeFile::kMaxCodeBytes)
        return "code \"" + code.code + "\" is not 1 to " + std::to_string(GiftCodeFile::kMaxCodeBytes) + " bytes";
    const Json::Value& drops = row[kDrops];
    if (!drops.isArray() || drops.empty()) return "code \"" + code.code + "\" needs a list of drops";
    for (const Json::Value& drop : drops) {
        // The integer test has to come first: asInt() throws on a value such as an array.
        if (!JsonField::isInteger(drop) || tables.find("drop_object", "id", drop.asInt()) == nullptr)
            return "code \"" + code.code + "\" names a drop that is not a drop_object row";
        // Repeats are kept: [205, 205] gives that row twice.
        code.drops.push_back(drop.asInt());
    }
    return std::string();
}

}  // namespace

bool GiftCodeFile::load(const std::string& path, const GameTables& tables, std::vector<Store::GiftCode>& codes,
                        std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "gift codes " + path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (read(text.str(), tables, codes, error)) return true;
    error = "gift codes " + path + ": " + error;
    return false;
}

bool GiftCodeFile::read(const std::string& text, const GameTables& tables, std::vector<Store::GiftCode>& codes,
                        std::string& error) {
    Json::Value root;
    if (!JsonText::parse(text, root) || !onlyMembers(root, {kCodes}) || !root[kCodes].isArray()) {
        error = "is not a JSON object with a \"gift_codes\" list";
        return false;
    }
    std::vector<Store::GiftCode> parsed;
    std::set<std::string> seen;
    for (Json::ArrayIndex at = 0; at < root[kCodes].size(); ++at) {
        Store::GiftCode code;
        // The message counts from 1, so a fault in the row at index 0 is reported as gift code 1.
        if (std::string why = readCode(root[kCodes][at], tables, code); !why.empty()) {
            error = "gift code " + std::to_string(at + 1) + ": " + why;
            return false;
        }
        if (!seen.insert(code.code).second) {
            error = "gift code \"" + code.code + "\" is given twice";
            return false;
        }
        parsed.push_back(std::move(code));
    }
    codes = std::move(parsed);
    return true;
}

}  // namespace gameserver
