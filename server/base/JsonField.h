#pragma once
#include <json/value.h>

namespace gameserver {

// Reading integers out of records, table rows and params: a value that is
// not a JSON integer within 32 bits counts as none.
class JsonField {
public:
    static bool isInteger(const Json::Value& value) {
        return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
    }
    // The integer under `key`; 0 when there is none.
    static int integer(const Json::Value& record, const char* key) {
        const Json::Value& value = record[key];
        return isInteger(value) ? value.asInt() : 0;
    }
};

}  // namespace gameserver
