/*
 * Keeps the versions, writable directory and gate address in one shared object. init must run once
 * an engine exists, since it merges the built-in values with the user-default store and the
 * settings file; without an engine it leaves the built-in values. After that, set_local_res_ver
 * carries version changes to memory and store, and the update methods pass a download address to
 * the host.
 */
#include "GameData/global_config.h"

#include <json/value.h>

#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

global_config* s_instance = nullptr;

}  // namespace

const char* const global_config::kDefaultGateHost = "http://127.0.0.1:18600/";
const char* const global_config::kSettingsFile = "game_settings.json";

global_config* global_config::share() {
    return Singletons::instance(s_instance, &global_config::clear, [] { return new global_config(); });
}

void global_config::clear() {
    // The class is not reference counted, so it is deleted directly; deleting null is harmless
    // when nothing was created.
    delete s_instance;
    s_instance = nullptr;
}

void global_config::init() {
    lumen::logDebug("global_config::init begin");
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    lumen::UserDefaults& store = engine->userDefaults();
    int stored = store.getInteger(kLocalResVerKey, 0);
    // With a built-in version of 1, an empty store reads as 0 and gets 1 written, while a stored 3
    // raises l_res_ver to 3.
    if (stored < l_res_ver) {
        store.setInteger(kLocalResVerKey, l_res_ver);
    } else {
        l_res_ver = stored;
    }
    writable_dir = engine->files().writablePath();

    Json::Value settings;
    std::string text = engine->files().readAll(kSettingsFile);
    // isObject is tested before the lookup because jsoncpp does not accept a key on an array or a
    // plain value. A missing, unreadable or empty setting leaves gate_host as it was.
    if (!text.empty() && NodexJson::parse(text, settings) && settings.isObject()) {
        const Json::Value& host = settings["gate_host"];
        if (host.isString() && !host.asString().empty()) gate_host = host.asString();
    }
    lumen::logDebug("global_config::init _writable_dir=%s", writable_dir.c_str());
}

void global_config::set_local_res_ver(int ver) {
    // A lower version changes only the memory: going from 5 to 4 leaves 5 in the store, and the
    // next init brings 5 back.
    if (ver > l_res_ver) {
        lumen::logDebug("global_config set_local_res_ver to %d", ver);
        if (lumen::Engine* engine = lumen::Engine::current()) {
            engine->userDefaults().setInteger(kLocalResVerKey, ver);
            engine->userDefaults().flush();
        }
    }
    l_res_ver = ver;
}

std::string global_config::show_app_update_by_platform(ST_CHECK_VERSION_APP_VERSION_INFO& record) {
    lumen::logDebug("app real url %s", record.download_url.c_str());
    open_update(record.download_url);
    return std::string();
}

void global_config::open_update(std::string& address) {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->host().sendMessage("updateAPK", address);
}
