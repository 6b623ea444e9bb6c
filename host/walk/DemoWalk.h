#pragma once
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk from the launch into the game, the steps a new player
// takes: close the update popup, log in, look at another starting card,
// choose it, draw a random name, create the role, and enter the game. An
// account that has a role already goes from the login straight to the
// loading screen, and the creation steps are skipped. A road that goes
// further adds its steps at the end of the list.
class DemoWalk {
public:
    static std::vector<WalkStep> steps();
};
