/*
 * Gives typed, checked access to one JSON object of a layout file. The getters go through member,
 * which answers null for an absent key, and they treat that as "not given" without a message. A
 * value of the wrong kind is logged through refuse with its file and path and then also reads as
 * absent, so a bad value does not stop the read.
 */
#include "engine/layout/LayoutSpec.h"

#include <cstring>

#include "engine/platform/Log.h"

namespace lumen {

namespace {
const Json::Value& nullValue() {
    // Static, because callers receive a reference that must outlive the call.
    static const Json::Value kNull;
    return kNull;
}
const Json::Value& emptyList() {
    static const Json::Value kEmpty(Json::arrayValue);
    return kEmpty;
}
}  // namespace

LayoutSpec::LayoutSpec(const Json::Value& value, const std::string& file, std::string where)
    : value_(value), file_(file), where_(std::move(where)) {}

const Json::Value& LayoutSpec::member(const char* key) const {
    if (!value_.isObject()) return nullValue();
    // find leaves the object unchanged and gives a null pointer for an absent key.
    const Json::Value* found = value_.find(key, key + std::strlen(key));
    return found != nullptr ? *found : nullValue();
}

void LayoutSpec::refuse(const char* key, const char* why) const {
    logError("layout %s: %s.%s %s", file_.c_str(), where_.c_str(), key, why);
}

std::string LayoutSpec::text(const char* key) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return std::string();
    if (!v.isString()) {
        refuse(key, "is not a text");
        return std::string();
    }
    return v.asString();
}

bool LayoutSpec::number(const char* key, double& out) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return false;
    // true and false are refused explicitly, so they cannot pass as 1 and 0.
    if (!v.isNumeric() || v.isBool()) {
        refuse(key, "is not a number");
        return false;
    }
    out = v.asDouble();
    return true;
}

bool LayoutSpec::integer(const char* key, int& out) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return false;
    // The type test refuses 3.0, which isInt alone would accept as a whole number. isInt then
    // refuses values outside 32 bits, such as 3000000000.
    if ((v.type() != Json::intValue && v.type() != Json::uintValue) || !v.isInt()) {
        refuse(key, "is not a 32-bit integer");
        return false;
    }
    out = v.asInt();
    return true;
}

bool LayoutSpec::flag(const char* key, bool& out) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return false;
    if (!v.isBool()) {
        refuse(key, "is not true or false");
        return false;
    }
    out = v.asBool();
    return true;
}

bool LayoutSpec::pair(const char* key, float& x, float& y) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return false;
    // Elements after the second are ignored. x and y are written only once both have passed.
    if (!v.isArray() || v.size() < 2 || !v[0].isNumeric() || !v[1].isNumeric() || v[0].isBool() || v[1].isBool()) {
        refuse(key, "is not a pair of numbers");
        return false;
    }
    x = static_cast<float>(v[0].asDouble());
    y = static_cast<float>(v[1].asDouble());
    return true;
}

bool LayoutSpec::bytes(const char* key, size_t count, uint8_t* out) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return false;
    bool ok = v.isArray() && v.size() >= count;
    // Checks all the elements before writing one, so out is untouched on failure. The size test
    // above keeps the index inside the array.
    for (Json::ArrayIndex i = 0; ok && i < count; ++i) ok = v[i].isNumeric() && !v[i].isBool();
    if (!ok) {
        refuse(key, count == 4 ? "is not four numbers" : "is not three numbers");
        return false;
    }
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        double d = v[i].asDouble();
        // Clamps and cuts off fractions: [300, -4, 127.9] gives 255, 0, 127.
        out[i] = static_cast<uint8_t>(d < 0 ? 0 : d > 255 ? 255 : d);
    }
    return true;
}

const Json::Value& LayoutSpec::object(const char* key) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return nullValue();
    if (!v.isObject()) {
        refuse(key, "is not an object");
        return nullValue();
    }
    return v;
}

const Json::Value& LayoutSpec::list(const char* key) const {
    const Json::Value& v = member(key);
    if (v.isNull()) return emptyList();
    if (!v.isArray()) {
        refuse(key, "is not a list");
        return emptyList();
    }
    return v;
}

std::vector<LayoutSpec> LayoutSpec::objects(const char* key) const {
    std::vector<LayoutSpec> elements;
    const Json::Value& items = list(key);
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        // Builds the path used in messages, for example "root.children[2]". The index is the one
        // in the file, so it stays right when earlier elements were skipped.
        std::string where = where_ + "." + key + "[" + std::to_string(i) + "]";
        if (!items[i].isObject()) {
            logError("layout %s: %s is not an object", file_.c_str(), where.c_str());
            continue;
        }
        elements.emplace_back(items[i], file_, std::move(where));
    }
    return elements;
}

}  // namespace lumen
