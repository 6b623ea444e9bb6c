#pragma once
#include <string>
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk through the events area, the gift code and the card
// draws. From the home page's events building it blesses once (the gold
// popup closed), then from the tabs plays a round of the gold-catching game
// and one of the hammer game, each to its end on the clock, and goes home.
// From the role detail a role created in this run redeems the sample gift
// code and closes its rewards. On the bottom bar's shop a role created in
// this run takes the day's free draw from a diamond panel and a
// friend-point draw, each result show closed once its timeline has played.
// The steps only a new role takes hang on the step `created`.
class EventsWalk {
public:
    // The blessing and the two games, from the home page back to it.
    static std::vector<WalkStep> events();
    // The gift code, on the role detail (which shows).
    static std::vector<WalkStep> giftCode(const std::string& created);
    // The shop's draws, from the home page back to it.
    static std::vector<WalkStep> shop(const std::string& created);

    // The sample code of the demo's server (server/demo-gift-codes.json).
    static constexpr const char* kSampleCode = "888888";
    // The labels read: the blessings of the day before and after.
    static constexpr const char* kBlessingsBefore = "the blessings of the day";
    static constexpr const char* kBlessingsAfter = "the blessings of the day after one";
};
