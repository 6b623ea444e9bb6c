#pragma once
#include <string>

#include <json/value.h>

namespace lumen {
class Array;
class Dictionary;
class Ref;
}  // namespace lumen

// The bridge between JSON text (server replies, table files, requests) and
// the engine's containers. Only 32-bit integers, strings, arrays and objects
// survive a read; other values are dropped. Texts are read by the engine's
// one reader (comments allowed, nesting bounded): any text gives a result,
// an empty one when it cannot be read. Stateless, engine thread.
class NodexJson {
public:
    // Compact text of an array or dictionary plus "\n"; anything else gives
    // "null\n". Empty containers are written as null.
    static std::string serializeObject(lumen::Ref* object);
    // The same value as indented text.
    static void serializeObject(std::string& out, lumen::Ref* object);
    // Into a null value or one of the container's kind (anything else is a
    // broken contract: a check line, the value left as it was).
    static void serializeDictionary(Json::Value& value, lumen::Dictionary* dictionary);
    static void serializeArray(Json::Value& value, lumen::Array* array);

    static void jsonToDictionary(const std::string& text, lumen::Dictionary* dictionary);
    // An array root fills an array, an object root a dictionary.
    static void jsonToObject(const std::string& text, lumen::Ref* container);
    static void jsonToDictionaryForChild(const Json::Value& value, lumen::Dictionary* dictionary);
    static void jsonToArrayForChild(const Json::Value& value, lumen::Array* array);

    // One element per record: objects and arrays as their indented text,
    // integers boxed; other elements skipped.
    static void parserToList(const std::string& text, lumen::Array* array);
    // One top-level member as text (see the source for the rules).
    static std::string parserToKey(const std::string& text, const std::string& key);
    static int parsetToKeyInt(const std::string& text, const std::string& key);
    // parserToKey on a parsed object (any other value gives ""); a number
    // or boolean member gives `whole`, or the object's indented text
    // without it.
    static std::string memberText(const Json::Value& object, const std::string& key,
                                  const std::string* whole = nullptr);
    // What parsing memberText's text gives, without the text: an object or
    // array member itself, the object for a number or boolean member, a
    // string member's text parsed into `scratch` (null when it is no JSON);
    // no value when the text would be empty (the member is missing, null or
    // ""). Logs as memberText does.
    static const Json::Value* parsedMember(const Json::Value& object, const std::string& key, Json::Value& scratch,
                                           const std::string* whole = nullptr);
    // parsetToKeyInt on a parsed object.
    static int memberInt(const Json::Value& object, const std::string& key);
    static void jsonParserAllKey(const std::string& text, lumen::Array* array);

    // Helpers shared by the game's JSON readers. False, with `root` null,
    // for a text that is not JSON or nests too deep.
    static bool parse(const std::string& text, Json::Value& root);
    // The member of an object; null for a missing member or another value.
    static const Json::Value* findMember(const Json::Value& object, const std::string& key);
    // True for an integer the reader holds in signed 32 bits (not 3.0, not
    // 3000000000, not "12", not true).
    static bool isInt32(const Json::Value& value);
    static std::string styledText(const Json::Value& value);
    // Compact text plus "\n" (the form of serializeObject).
    static std::string compactText(const Json::Value& value);
};
