/*
 * Turns JSON text into engine containers and back. On a read, parse builds a Json::Value tree, and
 * toEngineValue and the two ForChild methods call each other down through it, one level per nested
 * array or object. On a write, serializeDictionary and serializeArray recurse in the same way into
 * a tree that styledText or compactText prints. The member methods pick one value out of an object
 * instead and build no containers. The text-based entry points parse afresh at each call, so a
 * caller reading several members does better to parse once and use memberText or memberInt.
 */
#include "Util/NodexJson.h"

#include <json/writer.h>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Double.h"
#include "engine/base/Float.h"
#include "engine/base/Guard.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/platform/Log.h"
#include "engine/platform/ParseJson.h"

using lumen::Array;
using lumen::as;
using lumen::Dictionary;
using lumen::Ref;

namespace {

// Converts one JSON value into an engine object, or null when the value is
// of a kind that does not survive (reals, big integers, booleans, null).
Ref* toEngineValue(const Json::Value& value) {
    // Integers are tested by isInt32 and not by isInt alone, which would also accept a real such
    // as 3.0.
    if (NodexJson::isInt32(value)) return lumen::Integer::create(value.asInt());
    if (value.isString()) return lumen::String::create(value.asString());
    if (value.isArray()) {
        Array* array = Array::create();
        // The container is returned even when nothing was added to it, so an empty JSON array
        // becomes an empty Array and is not dropped like a null.
        NodexJson::jsonToArrayForChild(value, array);
        return array;
    }
    if (value.isObject()) {
        Dictionary* dictionary = Dictionary::create();
        NodexJson::jsonToDictionaryForChild(value, dictionary);
        return dictionary;
    }
    return nullptr;
}

// A number or boolean member stands for the whole text (logged).
std::string wholeFor(const Json::Value& object, const std::string* whole) {
    // The caller's original text is preferred because it keeps the spacing and member order that
    // styledText would change.
    std::string text = whole != nullptr ? *whole : NodexJson::styledText(object);
    lumen::logDebug("错误的json \n%s", text.c_str());
    return text;
}

}  // namespace

bool NodexJson::parse(const std::string& text, Json::Value& root) { return lumen::parseJson(text, root); }

const Json::Value* NodexJson::findMember(const Json::Value& object, const std::string& key) {
    // The type test comes first because find fails on a value that is neither an object nor null.
    // The key is passed as a range, so its full length counts even if it holds a zero byte.
    return object.isObject() ? object.find(key.data(), key.data() + key.size()) : nullptr;
}

bool NodexJson::isInt32(const Json::Value& value) {
    return (value.type() == Json::intValue || value.type() == Json::uintValue) && value.isInt();
}

std::string NodexJson::styledText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "   ";
    builder["emitUTF8"] = true;
    builder["precision"] = 16;
    return Json::writeString(builder, value) + "\n";
}

std::string NodexJson::compactText(const Json::Value& value) {
    Json::StreamWriterBuilder builder;
    // An empty indentation puts everything on one line, so an object with a = 1 becomes {"a":1}
    // and a line break.
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    builder["precision"] = 16;
    return Json::writeString(builder, value) + "\n";
}

std::string NodexJson::serializeObject(Ref* object) {
    // The root stays null unless a branch below fills it, which is how an empty container or
    // another kind of object ends up as null text.
    Json::Value root;
    if (auto* dictionary = as<Dictionary>(object)) {
        serializeDictionary(root, dictionary);
    } else if (auto* array = as<Array>(object)) {
        serializeArray(root, array);
    }
    return compactText(root);
}

void NodexJson::serializeObject(std::string& out, Ref* object) {
    Json::Value root;
    if (auto* dictionary = as<Dictionary>(object)) {
        serializeDictionary(root, dictionary);
    } else if (auto* array = as<Array>(object)) {
        serializeArray(root, array);
    }
    out = styledText(root);
}

void NodexJson::serializeDictionary(Json::Value& value, Dictionary* dictionary) {
    // Members go into an object (or a null value that becomes one).
    LM_GUARD(value.isNull() || value.isObject());
    // A null dictionary leaves the value untouched, so a null value stays null and does not become
    // an empty object.
    if (dictionary == nullptr) return;
    for (const auto& entry : *dictionary) {
        Ref* item = entry.second;
        if (auto* s = as<lumen::String>(item)) {
            value[entry.first] = s->text();
        } else if (auto* i = as<lumen::Integer>(item)) {
            value[entry.first] = i->value();
        } else if (auto* f = as<lumen::Float>(item)) {
            // Widening keeps the float's exact value, so 0.1f is printed as 0.1000000014901161 and
            // not as 0.1.
            value[entry.first] = static_cast<double>(f->value());
        } else if (auto* d = as<lumen::Double>(item)) {
            value[entry.first] = d->value();
        } else if (auto* a = as<Array>(item)) {
            // The child starts as null, which meets the guard of the nested call. It becomes an
            // array only when something is appended, so an empty nested array is stored as a null
            // member.
            Json::Value child;
            serializeArray(child, a);
            value[entry.first] = child;
        } else if (auto* nested = as<Dictionary>(item)) {
            Json::Value child;
            serializeDictionary(child, nested);
            value[entry.first] = child;
        }
    }
}

void NodexJson::serializeArray(Json::Value& value, Array* array) {
    LM_GUARD(value.isNull() || value.isArray());
    if (array == nullptr) return;
    for (Ref* item : *array) {
        if (auto* a = as<Array>(item)) {
            Json::Value child;
            serializeArray(child, a);
            // The child is appended even when it stayed null, so an empty nested array keeps its
            // place: [[], 1] is written as [null,1].
            value.append(child);
        } else if (auto* nested = as<Dictionary>(item)) {
            Json::Value child;
            serializeDictionary(child, nested);
            value.append(child);
        } else if (auto* s = as<lumen::String>(item)) {
            value.append(s->text());
        } else if (auto* i = as<lumen::Integer>(item)) {
            value.append(i->value());
        }
    }
}

void NodexJson::jsonToDictionary(const std::string& text, Dictionary* dictionary) {
    Json::Value root;
    // All conditions are checked before anything is written, so a text that cannot be read or has
    // another root leaves the dictionary as it was.
    if (dictionary == nullptr || !parse(text, root) || !root.isObject()) return;
    jsonToDictionaryForChild(root, dictionary);
}

// The root of the text decides which container is needed, and a mismatch is logged and changes
// nothing. A root that is a plain string, number, boolean or null is ignored without a log line.
void NodexJson::jsonToObject(const std::string& text, Ref* container) {
    Json::Value root;
    if (!parse(text, root)) return;
    if (root.isArray()) {
        Array* array = as<Array>(container);
        if (array == nullptr) {
            lumen::logError("jsonToObject: an array text needs an array container");
            return;
        }
        jsonToArrayForChild(root, array);
    } else if (root.isObject()) {
        lumen::logDebug("www = %s", text.c_str());
        Dictionary* dictionary = as<Dictionary>(container);
        if (dictionary == nullptr) {
            lumen::logError("jsonToObject: an object text needs a dictionary container");
            return;
        }
        jsonToDictionaryForChild(root, dictionary);
    }
}

void NodexJson::jsonToDictionaryForChild(const Json::Value& value, Dictionary* dictionary) {
    if (dictionary == nullptr || !value.isObject()) return;
    for (auto it = value.begin(); it != value.end(); ++it) {
        // A member whose value does not convert leaves no key at all, so a reader can't tell it
        // from a member that was missing in the text.
        if (Ref* item = toEngineValue(*it)) dictionary->set(it.name(), item);
    }
}

// Elements that do not convert are skipped without a placeholder, so positions can shift: [1,
// true, 2] gives an array of 1 and 2, with 2 at index 1.
void NodexJson::jsonToArrayForChild(const Json::Value& value, Array* array) {
    if (array == nullptr || !value.isArray()) return;
    for (const auto& element : value) {
        if (Ref* item = toEngineValue(element)) array->append(item);
    }
}

void NodexJson::parserToList(const std::string& text, Array* array) {
    Json::Value root;
    if (array == nullptr || !parse(text, root) || !root.isArray()) return;
    for (const auto& element : root) {
        if (element.isObject() || element.isArray()) {
            // The record is stored as text that can be parsed again, so a caller can hand it
            // straight to parserToKey or parsetToKeyInt.
            array->append(lumen::String::create(styledText(element)));
        } else if (isInt32(element)) {
            array->append(lumen::Integer::create(element.asInt()));
        }
    }
}

std::string NodexJson::parserToKey(const std::string& text, const std::string& key) {
    Json::Value root;
    if (!parse(text, root)) return std::string();
    // The original text goes along for the case of a number or boolean member: key "a" in {"a":5}
    // gives back {"a":5} and not 5.
    return memberText(root, key, &text);
}

std::string NodexJson::memberText(const Json::Value& object, const std::string& key, const std::string* whole) {
    const Json::Value* member = findMember(object, key);
    if (member == nullptr || member->isNull()) return std::string();
    if (member->isString()) return member->asString();
    if (member->isObject() || member->isArray()) return styledText(*member);
    return wholeFor(object, whole);
}

// The result points into either the object or scratch, so both must outlive its use. It spares the
// caller from printing a nested member and parsing it again.
const Json::Value* NodexJson::parsedMember(const Json::Value& object, const std::string& key, Json::Value& scratch,
                                           const std::string* whole) {
    const Json::Value* member = findMember(object, key);
    if (member == nullptr || member->isNull()) return nullptr;
    if (member->isString()) {
        const char* begin = nullptr;
        const char* end = nullptr;
        member->getString(&begin, &end);
        // An empty string counts as no value, and scratch is not touched.
        if (begin == end) return nullptr;
        parse(std::string(begin, end), scratch);
        // The address is returned even when the parse failed. The caller then gets a pointer to a
        // null value, which is different from the null pointer for a missing member.
        return &scratch;
    }
    if (member->isObject() || member->isArray()) return member;
    // Called for its log line only; the text it returns is not needed because the object itself is
    // the result.
    wholeFor(object, whole);
    return &object;
}

int NodexJson::parsetToKeyInt(const std::string& text, const std::string& key) {
    Json::Value root;
    if (!parse(text, root)) return 0;
    return memberInt(root, key);
}

int NodexJson::memberInt(const Json::Value& object, const std::string& key) {
    const Json::Value* member = findMember(object, key);
    // Zero also stands for a missing member or one of another kind, such as the string "12", so
    // callers can't tell these from a real 0.
    return member != nullptr && isInt32(*member) ? member->asInt() : 0;
}

void NodexJson::jsonParserAllKey(const std::string& text, Array* array) {
    lumen::logDebug("%s", text.c_str());
    Json::Value root;
    if (!parse(text, root)) {
        lumen::logCheck(__FILE__, __func__, __LINE__);
        lumen::logError("Json字符串格式错误!!!\n %s", text.c_str());
        return;
    }
    if (!root.isObject()) {
        lumen::logError("Json字符串不是Object格式无法获取Key !! \n%s", text.c_str());
        return;
    }
    // Tested after the parse, so a bad text is logged even when there is no array to fill.
    if (array == nullptr) return;
    // The names come in the sorted order of the JSON library's map, not in text order:
    // {"b":1,"a":2} gives a, then b.
    for (const auto& name : root.getMemberNames()) array->append(lumen::String::create(name));
}
