#pragma once
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Host.h"

// The host as the tests see it: Java methods that exist unless marked
// missing, every call recorded, host messages, message boxes and exit
// requests recorded. Calls may come from any thread.
class RecordingHost : public lumen::Host {
public:
    struct Message {
        std::string name;
        std::string argument;
        bool twoArguments;
    };
    struct Box {
        std::string text;
        std::string title;
    };

    void setMissing(const std::string& cls, const std::string& name, const std::string& sig);
    // Runs after each Java method call, with its name ("check_account").
    std::function<void(const std::string& method)> onCall;

    // "com/vq/Starfable/wm/Starfable.get_instance()Ljava/lang/Object;"
    std::vector<std::string> javaCalls() const;
    size_t callCount(const std::string& method) const;
    std::vector<Message> messages() const;
    std::vector<Box> messageBoxes() const;
    int exitRequests() const;

    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    lumen::HostObject callStaticObjectMethod(const std::string& cls, const std::string& name,
                                             const std::string& sig) override;
    bool hasMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callVoidMethod(const lumen::HostObject& object, const std::string& cls, const std::string& name,
                        const std::string& sig) override;
    void sendMessage(const std::string& name, const std::string& argument) override;
    void sendMessage(const std::string& name) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void exit() override;

private:
    void record(const std::string& cls, const std::string& name, const std::string& sig);

    mutable std::mutex mutex_;
    std::set<std::string> missing_;
    std::vector<std::string> calls_;
    std::vector<std::string> methods_;
    std::vector<Message> messages_;
    std::vector<Box> boxes_;
    int exits_ = 0;
};
