/*
 * Carries calls from the engine into Java. A call gets the calling thread's environment from the
 * stored VM, resolves class and method through lookUp, makes the call, clears a pending exception
 * and deletes the local references it made. The VM has to be set first: without it env gives null,
 * lookUp fails and the call does nothing. The stored VM pointer is the one piece of shared state,
 * atomic so that threads can read it while it is set.
 */
#include "engine/jni/JniHost.h"

#include <atomic>

#include "engine/platform/Log.h"

namespace lumen {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

void clearException(JNIEnv* env) {
    // Most JNI functions may not be called while an exception is pending, so this runs after a
    // failed lookup and after each Java call. The exception is dropped, not passed on to the
    // caller.
    if (env->ExceptionCheck()) env->ExceptionClear();
}
}  // namespace

void JniHost::setVm(JavaVM* vm) { g_vm = vm; }

JavaVM* JniHost::vm() { return g_vm; }

JNIEnv* JniHost::env() {
    JavaVM* vm = g_vm;
    if (vm == nullptr) return nullptr;
    JNIEnv* env = nullptr;
    jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    // Only a detached thread is attached here. GetEnv leaves env null in that case and
    // AttachCurrentThread fills it in.
    if (status == JNI_EDETACHED && vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        return nullptr;
    }
    // status still holds GetEnv's answer, so JNI_EDETACHED at this point means that the attach
    // above succeeded. Another status, such as an unsupported version, gives null.
    return status == JNI_OK || status == JNI_EDETACHED ? env : nullptr;
}

std::string JniHost::toUtf8(JNIEnv* env, jstring text) {
    if (env == nullptr || text == nullptr) return std::string();
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (chars == nullptr) return std::string();
    // The characters belong to the VM until they are released, so they are copied first. JNI hands
    // them out as modified UTF-8, where a character outside the basic plane takes six bytes
    // instead of four.
    std::string out(chars);
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

// On true the caller owns klass, a local reference, and must delete it. On false both outputs are
// null and there is nothing to delete. The signature is a JNI descriptor: "(Ljava/lang/String;)V"
// takes one string and returns nothing.
bool JniHost::lookUp(JNIEnv* env, const std::string& cls, const std::string& name, const std::string& sig,
                     bool isStatic, jclass& klass, jmethodID& method) {
    klass = nullptr;
    method = nullptr;
    if (env == nullptr) return false;
    klass = env->FindClass(cls.c_str());
    if (klass == nullptr) {
        clearException(env);
        return false;
    }
    method = isStatic ? env->GetStaticMethodID(klass, name.c_str(), sig.c_str())
                      : env->GetMethodID(klass, name.c_str(), sig.c_str());
    if (method == nullptr) {
        clearException(env);
        // The class was found but not the method, so its reference is released here, since callers
        // return at once on false.
        env->DeleteLocalRef(klass);
        klass = nullptr;
        return false;
    }
    return true;
}

bool JniHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, cls, name, sig, true, klass, method)) return false;
    e->DeleteLocalRef(klass);
    return true;
}

// Gives null when the lookup fails, when the method throws and when it returns null; the caller
// cannot tell these apart.
HostObject JniHost::callStaticObjectMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, cls, name, sig, true, klass, method)) return nullptr;
    jobject local = e->CallStaticObjectMethod(klass, method);
    clearException(e);
    e->DeleteLocalRef(klass);
    if (local == nullptr) return nullptr;
    // A local reference is valid only on this thread and for a limited time, so the result is
    // turned into a global one that a HostObject can hold for longer.
    jobject global = e->NewGlobalRef(local);
    e->DeleteLocalRef(local);
    return HostObject(global, [](void* ref) {
        // The last owner may let go on another thread than the one that made the call, so the
        // environment is asked for again instead of being captured.
        if (JNIEnv* env = JniHost::env()) env->DeleteGlobalRef(static_cast<jobject>(ref));
    });
}

bool JniHost::hasMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, cls, name, sig, false, klass, method)) return false;
    e->DeleteLocalRef(klass);
    return true;
}

void JniHost::callVoidMethod(const HostObject& object, const std::string& cls, const std::string& name,
                             const std::string& sig) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    // The null test comes first, so that the lookup, which would leave a class reference to
    // delete, is not made for nothing. The method is looked up on cls, so the object must be an
    // instance of that class.
    if (object == nullptr || !lookUp(e, cls, name, sig, false, klass, method)) return;
    e->CallVoidMethod(static_cast<jobject>(object.get()), method);
    clearException(e);
    e->DeleteLocalRef(klass);
}

void JniHost::sendMessage(const std::string& name, const std::string& argument) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    // Both sendMessage overloads call the same Java name, and the signature picks the one with two
    // strings. An absent method is passed over without a log line, unlike in messageBox and exit.
    if (!lookUp(e, kSupportClass, "getMessage", "(Ljava/lang/String;Ljava/lang/String;)V", true, klass, method)) {
        return;
    }
    jstring jname = e->NewStringUTF(name.c_str());
    jstring jarg = e->NewStringUTF(argument.c_str());
    e->CallStaticVoidMethod(klass, method, jname, jarg);
    clearException(e);
    // Native code that runs long without returning to Java would otherwise pile up local
    // references, whose table is limited.
    e->DeleteLocalRef(jname);
    e->DeleteLocalRef(jarg);
    e->DeleteLocalRef(klass);
}

void JniHost::sendMessage(const std::string& name) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, kSupportClass, "getMessage", "(Ljava/lang/String;)V", true, klass, method)) return;
    jstring jname = e->NewStringUTF(name.c_str());
    e->CallStaticVoidMethod(klass, method, jname);
    clearException(e);
    e->DeleteLocalRef(jname);
    e->DeleteLocalRef(klass);
}

void JniHost::messageBox(const std::string& text, const std::string& title) {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, kSupportClass, "showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V", true, klass, method)) {
        logError("the host has no message box");
        return;
    }
    jstring jtext = e->NewStringUTF(text.c_str());
    jstring jtitle = e->NewStringUTF(title.c_str());
    e->CallStaticVoidMethod(klass, method, jtext, jtitle);
    clearException(e);
    e->DeleteLocalRef(jtext);
    e->DeleteLocalRef(jtitle);
    e->DeleteLocalRef(klass);
}

void JniHost::exit() {
    JNIEnv* e = env();
    jclass klass;
    jmethodID method;
    if (!lookUp(e, kSupportClass, "exitApp", "()V", true, klass, method)) {
        logError("the host cannot end the program");
        return;
    }
    // The call is synchronous: if the Java method returns, control goes back to the caller, which
    // must be ready for that.
    e->CallStaticVoidMethod(klass, method);
    clearException(e);
    e->DeleteLocalRef(klass);
}

}  // namespace lumen
