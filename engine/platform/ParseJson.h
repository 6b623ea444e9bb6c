#pragma once
#include <string>

#include <json/value.h>

namespace lumen {

// How deeply a JSON text read from outside may nest: the root value is at
// level 1, its members at level 2, and so on. Texts nested deeper are
// refused before the reader's recursion can exhaust the stack. The game's
// own texts stay far below it: the deepest packaged file (a layout of nested
// effect nodes) reaches level 8, requests and replies about 6.
constexpr int kJsonDepthLimit = 64;

enum class JsonSyntax {
    // Comments allowed, text after the value ignored: the game's files,
    // settings, replies and pushes.
    lenient,
    // One object or array and nothing after it; no comments, no duplicate
    // member names: what the game server accepts on the wire.
    strict,
};

// The one reader of outside JSON text. False, with `root` null, when the
// text is not JSON of that syntax or nests deeper than kJsonDepthLimit; the
// reader library's exceptions never leave it.
bool parseJson(const std::string& text, Json::Value& root, JsonSyntax syntax = JsonSyntax::lenient);

}  // namespace lumen
