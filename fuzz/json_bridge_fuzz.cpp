// The JSON bridge: one outside text (a reply, a push, a table, a request)
// through the one reader in both syntaxes and every bridge read the game
// makes of such a text, then written back out as the game sends it.
#include <json/value.h>

#include <cstdint>
#include <string>

#include "Util/NodexJson.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/platform/ParseJson.h"
#include "support/FuzzGame.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::engine();
    const std::string text = fuzz::textOf(data, size);

    Json::Value root;
    lumen::parseJson(text, root, lumen::JsonSyntax::strict);
    lumen::parseJson(text, root, lumen::JsonSyntax::lenient);

    lumen::Dictionary* dictionary = lumen::Dictionary::create();
    NodexJson::jsonToDictionary(text, dictionary);
    lumen::Array* array = lumen::Array::create();
    NodexJson::jsonToObject(text, array);
    NodexJson::jsonToObject(text, dictionary);
    lumen::Array* list = lumen::Array::create();
    NodexJson::parserToList(text, list);
    lumen::Array* keys = lumen::Array::create();
    NodexJson::jsonParserAllKey(text, keys);

    // The members the game reads of replies, pushes and change sets.
    for (const char* key : {"data", "ret", "action_type", "params", "list", ""}) {
        NodexJson::parserToKey(text, key);
        NodexJson::parsetToKeyInt(text, key);
        NodexJson::memberText(root, key);
        NodexJson::memberInt(root, key);
        Json::Value scratch;
        NodexJson::parsedMember(root, key, scratch);
    }

    // What was read goes out again as request text.
    NodexJson::serializeObject(dictionary);
    NodexJson::serializeObject(array);
    std::string styled;
    NodexJson::serializeObject(styled, list);
    NodexJson::compactText(root);
    NodexJson::styledText(root);

    fuzz::endInput();
    return 0;
}
