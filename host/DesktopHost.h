#pragma once
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/platform/Host.h"

// The phone's host played on a desktop: the activity's sign-in methods (the
// channel answers with a signed-in result after a short simulated delay,
// from a thread of its own, always with the same ticket for the same
// player, so the server knows the player again), the host messages and the
// message box printed, and the end of the program.
class DesktopHost : public lumen::Host {
public:
    explicit DesktopHost(std::string player, double signInDelaySeconds = 0.5)
        : player_(std::move(player)), delay_(signInDelaySeconds) {}
    ~DesktopHost() override;

    // Called by the frame loop with the simulated time: delivers the
    // channel's answers that are due.
    void update(double now);
    bool exitRequested() const { return exit_; }

    bool hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    lumen::HostObject callStaticObjectMethod(const std::string& cls, const std::string& name,
                                             const std::string& sig) override;
    bool hasMethod(const std::string& cls, const std::string& name, const std::string& sig) override;
    void callVoidMethod(const lumen::HostObject& object, const std::string& cls, const std::string& name,
                        const std::string& sig) override;
    void sendMessage(const std::string& name, const std::string& argument) override;
    void sendMessage(const std::string& name) override;
    void messageBox(const std::string& text, const std::string& title) override;
    void exit() override { exit_ = true; }

private:
    std::string player_;
    double delay_;
    double now_ = 0;
    std::vector<double> pending_;  // due times of the channel's answers
    bool exit_ = false;
};
