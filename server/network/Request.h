#pragma once
#include <cstdint>
#include <string>

#include <json/value.h>

namespace gameserver {

// One request as it arrived: the frame's type and number, the payload text
// and what could be read of {"action_type": int, "params": object}.
struct Request {
    uint32_t frameType = 0;
    uint32_t number = 0;
    std::string text;
    Json::Value json;       // null when the text is not JSON
    bool hasKind = false;   // an object with an integer "action_type"
    int kind = 0;           // 0 unless hasKind
    bool paramsOk = false;  // "params" is an object, or absent (then empty)
    // Every text of "params", member names included, is well-formed UTF-8;
    // when not, `params` is left empty so that nothing echoes the bytes.
    bool paramsUtf8 = true;
    Json::Value params{Json::objectValue};

    static Request decode(uint32_t frameType, uint32_t number, std::string text);
};

}  // namespace gameserver
