/*
 * Checks the JSON reader in its two syntaxes. Nesting past kJsonDepthLimit is refused in both,
 * while comments, trailing text, repeated keys and a bare top-level number are refused only by the
 * strict one. Each table row is read both ways.
 */
#include <string>

#include "engine/platform/ParseJson.h"
#include "support/EngineTest.h"

using lumen::JsonSyntax;
using lumen::kJsonDepthLimit;
using lumen::parseJson;

namespace {

// `levels` nested arrays, the innermost holding `inner` ("" for none).
std::string arrays(int levels, const std::string& inner = "") {
    return std::string(levels, '[') + inner + std::string(levels, ']');
}

// {"a": {"a": ... 1}}: the 1 sits at level `levels + 1`.
std::string objects(int levels) {
    std::string text;
    for (int i = 0; i < levels; ++i) text += R"({"a": )";
    return text + "1" + std::string(levels, '}');
}

}  // namespace

using ParseJsonTest = EngineTest;

TEST_F(ParseJsonTest, TextsNestedPastTheLimitAreRefusedInBothSyntaxes) {
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const int limit = kJsonDepthLimit;
    // A number takes a level of its own: inside limit - 1 arrays it sits exactly at the limit,
    // inside limit arrays one past it. Empty arrays may therefore use all the levels.
    const Case cases[] = {
        {"empty arrays at the limit", arrays(limit), true},
        {"a number at the limit", arrays(limit - 1, "1"), true},
        {"a number one level past it", arrays(limit, "1"), false},
        {"an empty array one level past it", arrays(limit + 1), false},
        {"objects at the limit", objects(limit - 1), true},
        {"objects one level past it", objects(limit), false},
        {"1,200 arrays (2.4 KB)", arrays(1200), false},
        {"deep inside a member", R"({"ok": 1, "x": )" + arrays(1200) + "}", false},
    };
    for (const Case& c : cases) {
        for (JsonSyntax syntax : {JsonSyntax::lenient, JsonSyntax::strict}) {
            SCOPED_TRACE(std::string(c.name) + (syntax == JsonSyntax::strict ? " (strict)" : " (lenient)"));
            // Starts out non-null, so the null check below proves that a refused text clears the
            // old value.
            Json::Value root("left over");
            EXPECT_EQ(parseJson(c.text, root, syntax), c.read);
            EXPECT_EQ(root.isNull(), !c.read);
        }
    }
    // 1200 opening and 1200 closing brackets make the 2400 bytes.
    EXPECT_TRUE(log_.contains("JSON text not read (2400 bytes)"));
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u) << "each caller reports its own outcome";
}

TEST_F(ParseJsonTest, TheStrictSyntaxRefusesWhatTheGameFilesMayHold) {
    struct Case {
        const char* text;
        bool lenient;
        bool strict;
    };
    // The first row passes in both syntaxes, the last two in neither, and those between only in
    // the lenient one.
    const Case cases[] = {
        {R"({"a": [1, "x", {"b": null}]})", true, true},
        {"// header\n{\"a\": 1 /* one */}", true, false},
        {R"({"a": 1} trailing)", true, false},
        {R"({"a": 1, "a": 2})", true, false},
        {"5", true, false},
        {R"({"a": )", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Json::Value root;
        // Leaving out the syntax means lenient.
        EXPECT_EQ(parseJson(c.text, root), c.lenient);
        EXPECT_EQ(parseJson(c.text, root, JsonSyntax::strict), c.strict);
    }
}
