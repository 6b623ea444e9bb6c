/*
 * Turns the JSON text of one list element into a server entry: a blank entry is made first, then
 * filled through its setters. The two helpers check a member's type before converting it, so a
 * mistyped member gives a default where a bare conversion could throw.
 */
#include "LoginScene/service_address_object.h"

#include <json/value.h>

#include "engine/base/Ref.h"
#include "engine/platform/ParseJson.h"

namespace {
int intMember(const Json::Value& object, const char* key) {
    const Json::Value& value = object[key];
    // isInt also turns down a number outside the int range, so 3000000000 reads 0.
    return value.isInt() ? value.asInt() : 0;
}

std::string textMember(const Json::Value& object, const char* key) {
    const Json::Value& value = object[key];
    return value.isString() ? value.asString() : std::string();
}
}  // namespace

service_address_object* service_address_object::create() { return lumen::make<service_address_object>(); }

service_address_object* service_address_object::createWithJson(const std::string& text) {
    service_address_object* entry = create();
    entry->initWithJson(text);
    return entry;
}

void service_address_object::initWithJson(const std::string& text) {
    Json::Value object;
    if (!lumen::parseJson(text, object) || !object.isObject()) return;
    set_service_address(textMember(object, kAddress));
    set_service_id(intMember(object, kId));
    set_service_live(intMember(object, kLive));
    set_service_name(textMember(object, kName));
    set_service_port(intMember(object, kPort));
    set_service_status(intMember(object, kStatus));
}
