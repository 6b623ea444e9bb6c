#pragma once
#include <string>
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk through the arena, the treasure snatch, the road to
// victory and the world boss, each part from the home page back to it.
// From the arena building it challenges the first rival of the list (the
// store's seeded roles stand in the arena from the start), plays the battle
// to its panel, whose touch goes back to the arena, and goes home. From the
// snatch building it opens a second tab, then the enemies page and goes
// home from it. From its home node it opens the road to victory, fights the
// next stage and plays it out back to the road's page, taking the award of
// a stage won before and after the battle (the next stage opens only once
// the last one won is paid). From its home node
// it opens the world boss, its damage ranking, and goes home. A launch the
// server refuses has its alert closed and the battle left out.
class CompetitionWalk {
public:
    static std::vector<WalkStep> arena();
    static std::vector<WalkStep> snatch();
    static std::vector<WalkStep> road();
    static std::vector<WalkStep> worldBoss();
    // All four, in that order.
    static std::vector<WalkStep> all();

    // The steps that branch on what the server answered: a challenge or a
    // stage refused, the battle shown.
    static constexpr const char* kChallengeRefused = "close the refusal of the arena challenge";
    static constexpr const char* kChallengeShows = "the arena battle shows";
    static constexpr const char* kStageRefused = "close the refusal of the road's stage";
    static constexpr const char* kStageShows = "the road's battle shows";
    // The road's award taken on entering (a stage an earlier run won) and
    // after its battle (the stage won); skipped when none waits.
    static constexpr const char* kEarlierAward = "take the award of a stage won before";
    static constexpr const char* kStageAward = "take the award of the stage won";
    // The rewards popup each opens (its steps' names begin so).
    static constexpr const char* kEarlierRewards = "the rewards of a stage won before";
    static constexpr const char* kStageRewards = "the rewards of the stage won";
    // The labels read: the arena's rank before and after the challenge,
    // the road's stage before and after its battle.
    static constexpr const char* kRankBefore = "the arena rank";
    static constexpr const char* kRankAfter = "the arena rank after the challenge";
    static constexpr const char* kStageBefore = "the road's stage";
    static constexpr const char* kStageAfter = "the road's stage after the battle";
};
