#include "host/walk/DemoWalk.h"

#include <string>

std::vector<WalkStep> DemoWalk::steps() {
    // The screens after the login of an account that has a role.
    const std::vector<std::string> loggedIn = {"LoadingNetMsgLayer", "GameLayer"};
    return {
        WalkStep::press("close the update popup", "onNextClick").within("check_version_test_node"),
        WalkStep::press("log in", "onLoginClick").within("LoginNode"),
        WalkStep::swipe("look at the next card", {0.2f, 0.15f}, {0.8f, 0.15f})
            .on("CreateArchivesLayer")
            .skipWhen(loggedIn),
        WalkStep::press("choose the card", "on_done_click").within("CreateSelectLayer").skipWhen(loggedIn),
        WalkStep::press("draw a random name", "on_rand_name_click").within("CreateNameLayer").skipWhen(loggedIn),
        WalkStep::press("create the role", "on_done_click").within("CreateNameLayer").skipWhen(loggedIn),
        WalkStep::screen("enter the game", "GameLayer"),
    };
}
