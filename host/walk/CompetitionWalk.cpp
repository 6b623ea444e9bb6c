/*
 * Builds lists of steps for four parts of the game; nothing is pressed here, the lists are only
 * put together and returned. The arena and the road share one helper for a launch and its battle,
 * which in turn borrows the battle steps of AdventureWalk. Steps refer to each other by name: a
 * step that depends on an earlier one carries that step's exact text, so both must come from the
 * same constant or parameter. Every part starts on the home page and ends by waiting for it, which
 * lets the parts be chained.
 */
#include "host/walk/CompetitionWalk.h"

#include "host/walk/AdventureWalk.h"

namespace {

// This name and the next three repeat constants private to AdventureWalk.cpp, so a renamed page or
// button has to be changed in both places.
constexpr const char* kHome = "HomePageLayer";
constexpr const char* kAlert = "AlertOneButtonNode";
constexpr const char* kAlertButton = "on_one_button_click";
constexpr const char* kBattlePage = "BattlefieldSceneLayer";
// The arena, its rival rows and its top list.
constexpr const char* kArena = "RankLayer";
constexpr const char* kRivalRow = "RankCell";
constexpr const char* kArenaTop = "RankLevelLayer";
// A list because read() takes several labels at once, as the tower's floors do; here it holds one.
const std::vector<std::string> kArenaRank = {"rank_level_ttf"};
// The snatch pages.
constexpr const char* kSnatch = "IndianaLayer";
constexpr const char* kEnemies = "EnemyIndianaLayer";
// The road to victory: its home node, its page and its stage label.
constexpr const char* kRoadNode = "RoadToVictoryNode";
constexpr const char* kRoad = "RoadToVictoryLayer";
const std::vector<std::string> kRoadStage = {"m_pStageLabel"};
// The road's award button shows only while a won stage's award waits.
constexpr const char* kRoadAward = "m_pAwardBtn";
// The reward popup and its close button.
constexpr const char* kRewards = "DropShowViewLayer";
// The popup closes through this handler, not the on_close_click that the arena's top list uses.
constexpr const char* kRewardsDone = "on_done_click";
// The world boss: its home node, its page and its damage ranking.
constexpr const char* kBossNode = "WorldBossNode";
constexpr const char* kBoss = "WorldBossLayer";
constexpr const char* kBossRanking = "WorldBossRankLayer";

// A launch pressed on `page`: its refusal closed, or the battle played to
// its panel, whose touch goes back to the page.
std::vector<WalkStep> fought(const char* page, const std::string& refused, const std::string& battleShows,
                             const std::string& battle) {
    // `page` is the sign of a refusal: after one the launch page still shows, so the battle page
    // is not expected. The steps from playToThePanel() hang on `battleShows` and drop out with it.
    // For a refused arena challenge, RankLayer is still there, kChallengeShows is skipped, and the
    // walk goes on at "the arena again".
    std::vector<WalkStep> steps = {
        WalkStep::press(refused, kAlertButton).within(kAlert).onlyIfShown(kAlert),
        WalkStep::expect(battleShows, kBattlePage).unlessShown(page),
    };
    WalkStep::append(steps, AdventureWalk::playToThePanel(battle, battleShows));
    return steps;
}

// The road's waiting award taken (a stage won and not yet paid) and its
// rewards closed; skipped when none waits.
std::vector<WalkStep> roadAward(const std::string& taken, const std::string& of) {
    // Only the first step looks at the button; the other three hang on `taken`, so without a
    // waiting award the whole group is skipped instead of waiting for a popup. `of` is put into
    // the step names: "the rewards of the stage won" gives "the rewards of the stage won show",
    // then "close the rewards of the stage won".
    return {
        WalkStep::press(taken, "on_award_click").within(kRoad).onlyIfShown(kRoadAward),
        WalkStep::waitFor(of + " show", {kRewards}).onlyAfter(taken),
        WalkStep::press("close " + of, kRewardsDone).within(kRewards).onlyAfter(taken),
        WalkStep::gone(of + " are closed", kRewards).onlyAfter(taken),
    };
}

}  // namespace

// The rank is read under two names, once before the challenge and once after it, so the two
// readings can be told apart. The second reading also happens after a refusal, as the walk is then
// still in the arena. The top list is closed before the challenge because the rival rows belong to
// the page beneath it.
std::vector<WalkStep> CompetitionWalk::arena() {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the arena from the home page", "on_jinjichang_click").within(kHome),
        WalkStep::shows("the arena", kArena),
        WalkStep::read(kRankBefore, kArenaRank).within(kArena),
        // The top list, opened and closed.
        WalkStep::press("open the arena's top list", "on_rank_click").within(kArena),
        WalkStep::shows("the arena's top list", kArenaTop),
        WalkStep::press("close the arena's top list", "on_close_click").within(kArenaTop),
        WalkStep::expectGone("the arena's top list is closed", kArenaTop),
        WalkStep::press("challenge the first rival", "on_challenge_click").within(kRivalRow),
    };
    // The page given here must be the one the challenge was pressed on, since fought() tells a
    // refusal by it.
    WalkStep::append(steps, fought(kArena, kChallengeRefused, kChallengeShows, "the arena battle"));
    WalkStep::append(steps, {
                                WalkStep::shows("the arena again", kArena),
                                WalkStep::read(kRankAfter, kArenaRank).within(kArena),
                                WalkStep::press("leave the arena", "on_back_click").within(kArena),
                                WalkStep::shows("the home page after the arena", kHome),
                            });
    return steps;
}

// No battle is launched here. The back button of the enemies page leads straight to the home page,
// so the snatch page gets no closing step of its own.
std::vector<WalkStep> CompetitionWalk::snatch() {
    return {
        WalkStep::press("open the snatch from the home page", "on_duobao_click").within(kHome),
        WalkStep::shows("the snatch", kSnatch),
        WalkStep::press("look at the second kind", "on_select_2_click").within(kSnatch),
        WalkStep::press("open the snatch enemies", "on_enemy_click").within(kSnatch),
        WalkStep::shows("the snatch enemies", kEnemies),
        WalkStep::press("leave the snatch enemies", "on_back_click").within(kEnemies),
        WalkStep::shows("the home page after the snatch", kHome),
    };
}

// The award steps appear twice with different names, since the steps that follow each one hang on
// its name; sharing one name would tie the second popup to the first award.
std::vector<WalkStep> CompetitionWalk::road() {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the road to victory from its home node", "on_select_click").within(kRoadNode),
        WalkStep::shows("the road to victory", kRoad),
    };
    // The next stage opens once the last one won is paid.
    WalkStep::append(steps, roadAward(kEarlierAward, kEarlierRewards));
    // Read after the earlier award is settled and before the launch, so the stage label is
    // compared across the battle alone.
    WalkStep::append(steps, {
                                WalkStep::read(kStageBefore, kRoadStage).within(kRoad),
                                WalkStep::press("fight the road's next stage", "on_start_click").within(kRoad),
                            });
    WalkStep::append(steps, fought(kRoad, kStageRefused, kStageShows, "the road's battle"));
    WalkStep::append(steps, {WalkStep::shows("the road to victory again", kRoad)});
    // Runs after a lost or refused battle as well, where it is skipped if the award button does
    // not show.
    WalkStep::append(steps, roadAward(kStageAward, kStageRewards));
    WalkStep::append(steps, {
                                WalkStep::read(kStageAfter, kRoadStage).within(kRoad),
                                WalkStep::press("leave the road to victory", "on_back_click").within(kRoad),
                                WalkStep::shows("the home page after the road", kHome),
                            });
    return steps;
}

// Only looks around, without a fight. The ranking and the boss page both close with on_back_click,
// so within() is what tells the two presses apart, and the ranking must be gone before the page is
// left.
std::vector<WalkStep> CompetitionWalk::worldBoss() {
    return {
        WalkStep::press("open the world boss from its home node", "on_select_click").within(kBossNode),
        WalkStep::shows("the world boss", kBoss),
        WalkStep::press("open the boss's damage ranking", "on_checkDemage_click").within(kBoss),
        WalkStep::waitFor("the boss's damage ranking shows", {kBossRanking}),
        WalkStep::press("close the boss's damage ranking", "on_back_click").within(kBossRanking),
        WalkStep::gone("the boss's damage ranking is closed", kBossRanking),
        WalkStep::press("leave the world boss", "on_back_click").within(kBoss),
        WalkStep::shows("the home page after the world boss", kHome),
    };
}

// The order can change freely only while each part keeps both ends on the home page: the first
// press of the next part needs a building or node found there.
std::vector<WalkStep> CompetitionWalk::all() {
    std::vector<WalkStep> steps = arena();
    WalkStep::append(steps, snatch());
    WalkStep::append(steps, road());
    WalkStep::append(steps, worldBoss());
    return steps;
}
