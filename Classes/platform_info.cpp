/*
 * Runs the channel sign-in as a round trip: begin_platform_login calls into the Java activity,
 * post_login_result brings the answer over to the engine thread, and login_success judges it,
 * stores it and notifies listeners. A failed answer starts the trip again.
 */
#include "platform_info.h"

#include "NotificationNames.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {
const char* const kActivityClass = "com/vq/Starfable/wm/Starfable";
platform_info* s_instance = nullptr;
}  // namespace

platform_info* platform_info::shared() {
    return Singletons::instance(s_instance, &platform_info::clear, [] { return new platform_info(); });
}

void platform_info::clear() { Singletons::release(s_instance); }

void platform_info::begin_platform_login() {
    lumen::logDebug("onNodeLoaded invoke");
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    lumen::Host& host = engine->host();
    // Both Java methods are looked up before they are called, so a host without them gets no
    // sign-in call. The signature means no arguments and an Object returned; "()V" below means no
    // arguments and no result.
    bool hasInstance = host.hasStaticMethod(kActivityClass, "get_instance", "()Ljava/lang/Object;");
    lumen::logDebug("isHave obj = %d", hasInstance ? 1 : 0);
    if (!hasInstance) return;
    lumen::HostObject activity = host.callStaticObjectMethod(kActivityClass, "get_instance", "()Ljava/lang/Object;");
    bool hasMethod = host.hasMethod(kActivityClass, "check_account", "()V");
    lumen::logDebug("isHave method = %d", hasMethod ? 1 : 0);
    if (hasMethod) host.callVoidMethod(activity, kActivityClass, "check_account", "()V");
    lumen::logDebug("channel sign-in asked of the host");
}

void platform_info::login_success(const std::string& text) {
    // The result carries the channel's ticket: only its length is logged.
    lumen::logDebug("platform_info::login_success (%zu bytes)", text.size());
    Json::Value root;
    if (!NodexJson::parse(text, root)) {
        is_login_ = false;
        lumen::logDebug("PARSE JSON FAIELD (%zu bytes)", text.size());
    } else {
        lumen::logDebug("PARSE JSON SUCCESS (%zu bytes)", text.size());
        // The text and parsed value are kept even when the checks below reject the sign-in; text
        // that does not parse leaves the previous ones untouched.
        login_text_ = text;
        login_value_ = root;
        // Anything but an object with an integer "result" of 0 and a
        // non-empty "sid" is a failed sign-in.
        const Json::Value& object = root;
        // JsonCpp does not allow a string key on an array or a number, so other shapes are given
        // null members, which then fail the test.
        bool isObject = object.isObject();
        const Json::Value& result = isObject ? object["result"] : Json::Value::nullSingleton();
        const Json::Value& sid = isObject ? object["sid"] : Json::Value::nullSingleton();
        // The type tests come first because asInt can throw on a value it cannot convert. A result
        // of 0 with sid "abc" passes; a result of "0" as text, or an empty sid, fails.
        bool ok = NodexJson::isInt32(result) && result.asInt() == 0 && sid.isString() && !sid.asString().empty();
        if (ok) {
            sid_ = sid.asString();
            is_login_ = true;
            lumen::logDebug("user sid received (%zu characters)", sid_.size());
        } else {
            is_login_ = false;
        }
    }
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    if (is_login_) {
        engine->notifications().post(PLATFORM_INFO_PLATFORM_LOGIN_OK);
    } else {
        // Listeners hear of the failure before the sign-in is opened again.
        engine->notifications().post(PLATFORM_INFO_PLATFORM_LOGIN_FAIELD);
        begin_platform_login();
    }
}

// Clears the flag only: unlike a failed result in login_success, this posts no notification and
// does not reopen the sign-in.
void platform_info::login_failed() { is_login_ = false; }

void platform_info::post_login_result(const std::string& text) {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) {
        lumen::logError("sign-in result arrived before the engine");
        return;
    }
    std::string copy = text;
    // The lambda owns its copy, as the caller's string may be gone by the time it runs. The
    // singleton is fetched inside it, so this path touches the sign-in state only on the engine
    // thread.
    engine->runOnEngineThread([copy] { platform_info::shared()->login_success(copy); });
}
