#pragma once
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk from the launch into the game, the steps a new player
// takes: close the update popup, log in, look at another starting card,
// choose it, draw a random name, create the role, and enter the game. An
// account that has a role already goes from the login straight to the
// loading screen, and the creation steps are skipped. In the game it
// checks that the buildings a new role's level keeps closed are locked,
// and opens the cards. For the role this run created (the server's seed
// gave it three more cards of the captain's type, one at level 30, and the
// quality step's items) it levels the captain up with one key, takes the
// level-30 card's quality step on its hub, and in sale mode chooses,
// unchooses, chooses again and sells a free level-1 card; a role of an
// earlier run skips these card steps. Then it leaves the cards by their
// back button, opens every other building and every bottom button, each
// time coming back home through the bottom bar, opens and closes the top
// bar's three popups, with a minute counted down on the role detail, and
// ends on the home page with both bars. A road that goes further adds its
// steps at the end of the list.
class DemoWalk {
public:
    static std::vector<WalkStep> steps();
};
