#pragma once
#include <vector>

#include "host/walk/AdventureWalk.h"
#include "host/walk/WalkStep.h"

// The demo's walk from the launch into the game, the steps a new player
// takes: close the update popup, log in, look at another starting card,
// choose it, draw a random name, create the role, and enter the game. An
// account that has a role already goes from the login straight to the
// loading screen, and the creation steps are skipped. In the game it
// opens the cards. For the role this run created (the server's seed
// gave it four more cards of the captain's type, one at level 30 and one
// at level 5, two cards of other types, the quality step's items and a
// weapon) it levels the captain up with one key, takes the
// level-30 card's quality step on its hub, and in sale mode chooses,
// unchooses, chooses again and sells a free level-1 card; a role of an
// earlier run skips these card steps. Then it leaves the cards by their
// back button, opens every other building and every bottom button, each
// time coming back home through the bottom bar; on the friends, the mail
// and the tasks it takes the social walk's steps (SocialWalk), with the
// home page's award nodes before the friends, and from the instances'
// bottom button the adventure's (AdventureWalk): the first story node
// fought from chapter 1's map, then the tower's next floor. On the team page a new
// role adds a seeded card to the formation through the team picker; every
// run then turns the pager to that card's page, swaps it and the captain
// in the formation editor and saves, and a new role wears the seeded
// weapon on the card from the card panel's switch list, whose attack bonus
// every run reads. It opens and closes the top
// bar's three popups, with a minute counted down on the role detail, and
// ends on the home page with both bars; before those last checks it walks
// the bag. Right after entering the game it plays out a battle an earlier
// run left running, and goes home from the page the battle goes back to.
// A road that goes further adds its steps before the last checks.
class DemoWalk {
public:
    static std::vector<WalkStep> steps();

    // The steps that branch on what the server answered: skipped unless a
    // battle was left running, unless the story node's launch is refused,
    // and when it is.
    static const char* const kResumedBattle;
    static constexpr const char* kLaunchRefused = AdventureWalk::kLaunchRefused;
    static constexpr const char* kBattleShows = AdventureWalk::kBattleShows;
    // The step that sees the in-game root.
    static const char* const kEntered;
    // A new role buys stamina from the top bar.
    static constexpr const char* kStaminaBought = "buy stamina";

private:
    // The hub's walk, without the battles, the social and the bag steps.
    static std::vector<WalkStep> walk();
};
