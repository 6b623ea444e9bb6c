/*
 * Holds the settings as one JSON object, read from disk on first access and written back whole by
 * `flush`. Getters, setters and `flush` all go through `values()`, which calls `reload` if nothing
 * has been read yet, so a first write changes the stored settings instead of starting an empty
 * set.
 */
#include "engine/platform/UserDefaults.h"

#include <json/writer.h>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/ParseJson.h"

namespace lumen {

const char* const UserDefaults::kFileName = "user_default.json";

UserDefaults::UserDefaults(Files& files) : files_(files), values_(Json::objectValue) {}

Json::Value& UserDefaults::values() const {
    if (!loaded_) const_cast<UserDefaults*>(this)->reload();
    return values_;
}

int32_t UserDefaults::getInteger(const std::string& key, int32_t fallback) const {
    const Json::Value* v = values().find(key.data(), key.data() + key.size());
    // The type test is needed because isInt also accepts a real such as 3.0; isInt then rejects
    // integers outside the 32-bit range, for which asInt would throw.
    return v != nullptr && (v->type() == Json::intValue || v->type() == Json::uintValue) && v->isInt() ? v->asInt()
                                                                                                       : fallback;
}

void UserDefaults::setInteger(const std::string& key, int32_t value) { values()[key] = value; }

std::string UserDefaults::getString(const std::string& key, const std::string& fallback) const {
    const Json::Value* v = values().find(key.data(), key.data() + key.size());
    return v != nullptr && v->isString() ? v->asString() : fallback;
}

void UserDefaults::setString(const std::string& key, const std::string& value) { values()[key] = value; }

bool UserDefaults::flush() {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = " ";
    builder["emitUTF8"] = true;
    return files_.writeFile(kFileName, Json::writeString(builder, values()) + "\n");
}

void UserDefaults::reload() {
    // Set before reading, so a missing or damaged file is not tried again on each access.
    loaded_ = true;
    values_ = Json::Value(Json::objectValue);
    std::string path = files_.writableFullPath(kFileName);
    std::string text;
    if (path.empty() || !Files::readFileAt(path, text)) return;  // first run
    Json::Value root;
    // Lookups by key need an object; valid JSON such as an array is therefore refused too, and the
    // empty object set above stays.
    if (!parseJson(text, root) || !root.isObject()) {
        logError("settings file %s is damaged; starting from defaults", path.c_str());
        return;
    }
    values_ = root;
}

}  // namespace lumen
