#pragma once
#include <string>
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk through the awards, the friends and the mail, each part
// from the home page back to it. A new role claims login day 1 from the
// login award's home node, and after 300 s on the clock the online award
// from its node; it claims a reached task from the bottom bar's task list;
// on the friends page it accepts the two seeded roles' requests and gives
// one of them a gift; every run views a friend's team and writes a friend a
// mail from its row. From the settings building a new role opens the mail
// one of the seeded roles wrote and deletes it. The steps only a role
// created in this run can take (the claims, the requests, the day's gift,
// the seeded mail) hang on the step `created` that creates it.
class SocialWalk {
public:
    // The login award and the online award.
    static std::vector<WalkStep> awards(const std::string& created);
    // The task list, from the bottom bar.
    static std::vector<WalkStep> tasks(const std::string& created);
    // The friends page, its requests and a friend's row.
    static std::vector<WalkStep> friends(const std::string& created);
    // The mail box, from the settings building.
    static std::vector<WalkStep> mail(const std::string& created);

    // The step that sees the online award's rewards (skipped when the
    // server refuses the claim as early).
    static const char* const kOnlineRewards;
};
