#pragma once
#include <memory>
#include <string>

namespace lumen {

// An object handed back by the host (a Java object on the phone).
using HostObject = std::shared_ptr<void>;

// The app's host: on the phone the Java activity and the engine's Java
// support class, reached through JNI; on a desktop or in tests, a native
// stand-in. Calls are made on the engine thread.
class Host {
public:
    virtual ~Host() = default;

    // Java methods by class ("com/vq/Starfable/wm/Starfable"), name and
    // signature ("()Ljava/lang/Object;"); a look-up is false when the class
    // or the method is missing.
    virtual bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) = 0;
    virtual HostObject callStaticObjectMethod(const std::string& cls, const std::string& name,
                                              const std::string& sig) = 0;
    virtual bool hasMethod(const std::string& cls, const std::string& name, const std::string& sig) = 0;
    virtual void callVoidMethod(const HostObject& object, const std::string& cls, const std::string& name,
                                const std::string& sig) = 0;

    // The message call: the support class's static getMessage(String,
    // String), or getMessage(String) for the one-argument form.
    virtual void sendMessage(const std::string& name, const std::string& argument) = 0;
    virtual void sendMessage(const std::string& name) = 0;
    // The platform's message box; it does not block.
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
    // Ends the program.
    virtual void exit() = 0;
};

// The host before one is installed: every call logs one line and does
// nothing.
class NullHost : public Host {
public:
    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    HostObject callStaticObjectMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    bool hasMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callVoidMethod(const HostObject& object, const std::string& cls, const std::string& name,
                        const std::string& sig) override;
    void sendMessage(const std::string& name, const std::string& argument) override;
    void sendMessage(const std::string& name) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void exit() override;
};

}  // namespace lumen
