/*
 * Answers the game's method lookups by name and plays the channel's sign-in on the frame loop's
 * simulated clock. A check_account call only queues a due time; update(), called after each drawn
 * frame, posts the login result once that time is reached. Messages and message boxes are just
 * printed.
 */
#include "DesktopHost.h"

#include <cstdio>

#include <json/value.h>

#include "Util/NodexJson.h"
#include "platform_info.h"

namespace {
const std::string kActivity = "com/vq/Starfable/wm/Starfable";
// The channel's ticket of a player: the same at every sign-in.
std::string ticketOf(const std::string& player) { return "desktop-" + player; }
}  // namespace

DesktopHost::~DesktopHost() = default;

bool DesktopHost::hasStaticMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    return cls == kActivity && name == "get_instance" && sig == "()Ljava/lang/Object;";
}

lumen::HostObject DesktopHost::callStaticObjectMethod(const std::string&, const std::string&, const std::string&) {
    // The value is not read in this class: callVoidMethod() ignores the object it is given.
    return std::make_shared<int>(0);  // the activity
}

bool DesktopHost::hasMethod(const std::string& cls, const std::string& name, const std::string& sig) {
    return cls == kActivity && name == "check_account" && sig == "()V";
}

void DesktopHost::callVoidMethod(const lumen::HostObject&, const std::string&, const std::string& name,
                                 const std::string&) {
    if (name != "check_account") return;
    std::printf("[host] the channel's sign-in screen opens\n");
    // now_ dates from the last update(): a call at 2.0 with the default delay is due at 2.5.
    pending_.push_back(now_ + delay_);
}

void DesktopHost::update(double now) {
    now_ = now;
    std::vector<double> waiting;
    for (double due : pending_) {
        // An answer due exactly now is delivered. The later ones become the new queue in the swap
        // below, so nothing may be added to pending_ during this loop.
        if (due > now_) {
            waiting.push_back(due);
            continue;
        }
        Json::Value answer(Json::objectValue);
        answer["result"] = 0;
        answer["sid"] = ticketOf(player_);
        std::string result = NodexJson::compactText(answer);
        // The channel answers on a thread of its own, as on the phone.
        std::thread channel([result] { platform_info::post_login_result(result); });
        // Waiting here has the result posted before update() returns.
        channel.join();
        std::printf("[host] the channel signed the player in\n");
    }
    pending_.swap(waiting);
}

void DesktopHost::sendMessage(const std::string& name, const std::string& argument) {
    std::printf("[host] message %s %s\n", name.c_str(), argument.c_str());
}

void DesktopHost::sendMessage(const std::string& name) { std::printf("[host] message %s\n", name.c_str()); }

void DesktopHost::messageBox(const std::string& text, const std::string& title) {
    std::printf("[host] message box \"%s\": %s\n", title.c_str(), text.c_str());
}
