#pragma once
#include <cstdint>
#include <string>

#include <json/value.h>

namespace lumen {

class Files;

// The small key-value store of settings that survive a restart (last chosen
// server, local resource version). Values live in memory; `flush` writes
// them atomically to one JSON file in the writable directory, and `reload`
// reads that file again as a restart would (unflushed changes are lost).
class UserDefaults {
public:
    static const char* const kFileName;

    explicit UserDefaults(Files& files);

    int32_t getInteger(const std::string& key, int32_t fallback = 0) const;
    void setInteger(const std::string& key, int32_t value);
    std::string getString(const std::string& key, const std::string& fallback = std::string()) const;
    void setString(const std::string& key, const std::string& value);

    bool flush();
    void reload();

private:
    // Read on first use, so the writable directory can be set first.
    Json::Value& values() const;

    Files& files_;
    mutable Json::Value values_;
    mutable bool loaded_ = false;
};

}  // namespace lumen
