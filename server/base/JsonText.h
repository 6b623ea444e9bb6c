#pragma once
#include <string>

#include <json/value.h>

namespace gameserver {

// JSON texts on the wire: read strictly (one object or array, nothing after
// it, no comments, no duplicate keys, a bounded nesting depth), written
// compactly with UTF-8 left as it is.
class JsonText {
public:
    // False (and `out` null) when the text is not such JSON.
    static bool parse(const std::string& text, Json::Value& out);
    static std::string write(const Json::Value& value);
};

}  // namespace gameserver
