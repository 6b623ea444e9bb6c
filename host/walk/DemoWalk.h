#pragma once
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk from the launch into the game, the steps a new player
// takes: close the update popup, log in, look at another starting card,
// choose it, draw a random name, create the role, and enter the game. An
// account that has a role already goes from the login straight to the
// loading screen, and the creation steps are skipped. In the game it
// checks that the buildings a new role's level keeps closed are locked,
// opens every other building and every bottom button, each time coming
// back home through the bottom bar, opens and closes the top bar's three
// popups, with a minute counted down on the role detail, and ends on the
// home page with both bars. A road that goes further adds its steps at
// the end of the list.
class DemoWalk {
public:
    static std::vector<WalkStep> steps();
};
