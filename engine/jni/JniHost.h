#pragma once
#include <jni.h>

#include <string>

#include "engine/platform/Host.h"

namespace lumen {

// The host on the phone: calls into the Java side through JNI. The support
// class of ours on the Java side is org.lumen.LumenBridge (getMessage,
// showMessageBox, exitApp). A missing class or method is looked up, found
// absent and skipped (its pending Java exception cleared).
class JniHost : public Host {
public:
    static constexpr const char* kSupportClass = "org/lumen/LumenBridge";

    // Kept from the library's load; null when no VM hosts the library.
    static void setVm(JavaVM* vm);
    static JavaVM* vm();
    // The calling thread's environment, attaching it when needed.
    static JNIEnv* env();
    // A Java string's UTF-8 text ("" for null).
    static std::string toUtf8(JNIEnv* env, jstring text);

    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    HostObject callStaticObjectMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    bool hasMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callVoidMethod(const HostObject& object, const std::string& cls, const std::string& name,
                        const std::string& sig) override;
    void sendMessage(const std::string& name, const std::string& argument) override;
    void sendMessage(const std::string& name) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void exit() override;

private:
    // Class and method, or false (with the exception cleared).
    static bool lookUp(JNIEnv* env, const std::string& cls, const std::string& name, const std::string& sig,
                       bool isStatic, jclass& klass, jmethodID& method);
};

}  // namespace lumen
