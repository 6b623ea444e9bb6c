// The library's entry points that the Java host calls. The activity class
// is com.vq.Starfable.wm.Starfable; the engine's support class of ours is
// org.lumen.LumenBridge (renderer, keys, the host message call).
#include <jni.h>

#include <string>
#include <vector>

#include "GameStartup.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "engine/core/Engine.h"
#include "engine/jni/JniHost.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TreeDump.h"
#include "platform_info.h"

namespace {

// Handles the host passes and nothing reads.
JNIEnv* s_activityEnv = nullptr;
jobject s_activity = nullptr;

// What the host can ask about the running game (its own checks and tools):
// the notifications that the sign-in and the surface produce, in order.
class HostEvents : public lumen::Ref {
public:
    // Needs a live engine, since current() is dereferenced unchecked. The caller makes sure of
    // that.
    void watch() {
        auto& center = lumen::Engine::current()->notifications();
        for (const char* name :
             {PLATFORM_INFO_PLATFORM_LOGIN_OK, PLATFORM_INFO_PLATFORM_LOGIN_FAIELD, event_come_to_foreground}) {
            center.addObserver(this, notification_selector(HostEvents::heard), name);
        }
    }
    // The argument goes unused. What is kept is the centre's delivering() value, which lets one
    // handler serve all three notifications.
    void heard(lumen::Ref*) { events.push_back(lumen::Engine::current()->notifications().delivering()); }
    std::vector<std::string> events;
};

// Made at first use and never deleted, so the recorded events outlive an engine: what a second
// engine posts is added after the first one's.
HostEvents* hostEvents() {
    static HostEvents* events = new HostEvents();
    return events;
}

// A comma goes in only once there is text before it: {"a", "b"} gives "a,b", and an empty list
// gives "".
std::string join(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) out += (out.empty() ? "" : ",") + item;
    return out;
}

}  // namespace

extern "C" {

// The Java VM runs this while it loads the library, before it can call the other entry points, so
// the host is in place when the first surface makes the engine. The return value is the JNI
// version the library asks for; a VM that does not support it refuses the load.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    lumen::JniHost::setVm(vm);
    GameStartup::setHost(std::make_shared<lumen::JniHost>());
    return JNI_VERSION_1_4;
}

// In exported JNI names "_1" stands for an underscore in the Java name, so this is the Java method
// set_static_this. Renaming either side alone breaks the link.
JNIEXPORT void JNICALL Java_com_vq_Starfable_wm_Starfable_set_1static_1this(JNIEnv* env, jclass, jobject activity) {
    lumen::logDebug("set_static_this");
    s_activityEnv = env;
    s_activity = activity;
}

JNIEXPORT void JNICALL Java_com_vq_Starfable_wm_Starfable_login_1success(JNIEnv* env, jclass, jstring json) {
    lumen::logDebug("!!!!!!!!!!!!!!!!!!! BEGIN");
    // A null string and a failed GetStringUTFChars both end in the null branch below, where there
    // is nothing to release.
    const char* chars = json != nullptr ? env->GetStringUTFChars(json, nullptr) : nullptr;
    if (chars == nullptr) {
        lumen::logDebug("!!!!!!!!! get account info null");
        return;
    }
    // Copied so that the VM's characters can be released at once; the sign-in code then works on
    // memory of its own.
    std::string copy(chars);
    env->ReleaseStringUTFChars(json, chars);
    // The text carries the channel's ticket: only its length is logged.
    lumen::logDebug("login account json (%zu bytes)", copy.size());
    platform_info::post_login_result(copy);
}

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativeSetPaths(JNIEnv* env, jclass, jstring assets,
                                                                 jstring writable) {
    GameStartup::setPaths(lumen::JniHost::toUtf8(env, assets), lumen::JniHost::toUtf8(env, writable));
}

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativeSurfaceCreated(JNIEnv*, jclass, jint width, jint height) {
    // Read before the call below, which may make the engine. Watching only when an engine has just
    // appeared keeps a recreated surface from registering the same observers again, which would
    // risk recording events twice.
    bool first = lumen::Engine::current() == nullptr;
    GameStartup::surfaceCreated(width, height);
    if (first && lumen::Engine::current() != nullptr) hostEvents()->watch();
}

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativeDrawFrame(JNIEnv*, jclass, jdouble seconds) {
    GameStartup::drawFrame(seconds);
}

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativeBackKey(JNIEnv*, jclass) { GameStartup::backKey(); }

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativePause(JNIEnv*, jclass) { GameStartup::enterBackground(); }

JNIEXPORT void JNICALL Java_org_lumen_LumenBridge_nativeResume(JNIEnv*, jclass) { GameStartup::enterForeground(); }

// Answers are plain text. An unknown question gives "", and so does "scene" while there is no
// engine, because that test is part of its branch condition.
JNIEXPORT jstring JNICALL Java_org_lumen_LumenBridge_nativeQuery(JNIEnv* env, jclass, jstring what) {
    std::string question = lumen::JniHost::toUtf8(env, what);
    std::string answer;
    lumen::Engine* engine = lumen::Engine::current();
    if (question == "launches") {
        answer = std::to_string(GameStartup::launchCount());
    } else if (question == "signed_in") {
        answer = platform_info::shared()->get_is_login() ? "1" : "0";
    } else if (question == "events") {
        answer = join(hostEvents()->events);
    } else if (question == "scene" && engine != nullptr) {
        answer = lumen::dumpTree(engine->director().runningScene());
    } else if (question == "begin_platform_login") {
        // A command rather than a question: it starts the sign-in and the answer stays empty. The
        // outcome shows up later under "events" and "signed_in".
        platform_info::shared()->begin_platform_login();
    }
    return env->NewStringUTF(answer.c_str());
}

}  // extern "C"
