#pragma once
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <json/value.h>

#include "server/base/JsonText.h"

// A JSON value from a literal text (a failed check when it is not JSON).
inline Json::Value parsed(const std::string& text) {
    Json::Value value;
    EXPECT_TRUE(gameserver::JsonText::parse(text, value)) << text;
    return value;
}

namespace Json {
// Failed checks print JSON values as their text.
inline void PrintTo(const Value& value, std::ostream* out) { *out << gameserver::JsonText::write(value); }
}  // namespace Json
