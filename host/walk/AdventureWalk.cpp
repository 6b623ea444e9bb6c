#include "host/walk/AdventureWalk.h"

namespace {

constexpr const char* kHome = "HomePageLayer";
constexpr const char* kBottomBar = "NavigationButtonLayer";
// The alert a refused request shows, and its button.
constexpr const char* kAlert = "AlertOneButtonNode";
constexpr const char* kAlertButton = "on_one_button_click";
// The battle page, its panel and the role's level-up popup after it.
constexpr const char* kBattlePage = "BattlefieldSceneLayer";
constexpr const char* kBattlePanel = "BattleEnd";
constexpr const char* kLevelUpPopup = "BattleEndUpgrade";
// A battle plays for a while: a few stages of a few dozen actions each.
constexpr double kBattleLimitSeconds = 120;
// The chapter list and its rows, with chapter 1's name; the chapter map,
// its markers with the first section's name, and the node popup.
constexpr const char* kChapterList = "NewInstanceLayer";
constexpr const char* kChapterRow = "NewInstanceCell";
constexpr const char* kChapterName = "name_ttf";
constexpr const char* kFirstChapter = "青丘山";
constexpr const char* kChapterMap = "NewInstanceSectionLayer";
constexpr const char* kMarker = "BattleCopyNode";
constexpr const char* kSectionName = "m_pName";
constexpr const char* kFirstSection = "山脚村落";
constexpr const char* kNodePopup = "InstanceNodeLayer";
// The friend choice a battle button opens while the friend toggle is on.
constexpr const char* kFriendChoice = "InvideInTeamLayer";
// The map's role level and stamina.
const std::vector<std::string> kMapRole = {"level_ttf", "acivity_ttf"};
// The stamina purchase a marker opens when the role has too little.
constexpr const char* kStaminaShop = "ShopStaminaLayer";
// The tower's page and its floor labels.
constexpr const char* kTower = "BattlePassLevelLayer";
const std::vector<std::string> kFloors = {"m_pCurLevel", "max_passed_level_ttf"};
// The tower's two popups: the floors' rewards and the ranking.
constexpr const char* kTowerRewards = "BattlePassLevelRewardLayer";
constexpr const char* kTowerRanking = "BattlePassLevelRankLayer";

WalkStep alertClosed(const std::string& name) { return WalkStep::press(name, kAlertButton).within(kAlert); }

// A popup opened by `opener` of the page `page`, shown and closed by its
// own close button.
std::vector<WalkStep> openAndClose(const std::string& popup, const char* page, const char* opener, const char* kind) {
    return {
        WalkStep::press("open " + popup, opener).within(page),
        WalkStep::waitFor(popup + " shows", {kind}),
        WalkStep::press("close " + popup, "on_close_click").within(kind),
        WalkStep::gone(popup + " is closed", kind),
    };
}

}  // namespace

std::vector<WalkStep> AdventureWalk::instances() {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the instances from the bottom bar", "on_instance_click").within(kBottomBar),
        WalkStep::shows("the chapter list", kChapterList),
        WalkStep::press("open chapter 1", "on_select_click").within(kChapterRow).where(kChapterName, kFirstChapter),
        WalkStep::shows("chapter 1's map", kChapterMap),
        WalkStep::press("touch the first section's marker", "on_select_click")
            .within(kMarker)
            .where(kSectionName, kFirstSection),
        // The popup, unless the role's stamina falls short of the section's
        // cost: the marker then opens the stamina purchase, which is closed.
        WalkStep::waitFor(kNodePopupShows, {kNodePopup}).unlessShown(kStaminaShop),
        WalkStep::press(kStaminaShopClosed, "on_two_button_click").within(kStaminaShop).onlyIfShown(kStaminaShop),
        // With the friend toggle on, the battle button opens the friend
        // choice, which is closed; the toggle goes off again.
        WalkStep::press("let a friend join", "on_selectFriend_click").within(kNodePopup).onlyAfter(kNodePopupShows),
        WalkStep::press("choose a friend for the first node", "on_pt_click")
            .within(kNodePopup)
            .onlyAfter(kNodePopupShows),
        WalkStep::waitFor("the friend choice shows", {kFriendChoice}).onlyAfter(kNodePopupShows),
        WalkStep::press("close the friend choice", "on_close_click").within(kFriendChoice).onlyAfter(kNodePopupShows),
        WalkStep::gone("the friend choice is closed", kFriendChoice).onlyAfter(kNodePopupShows),
        WalkStep::press("fight alone", "on_selectFriend_click").within(kNodePopup).onlyAfter(kNodePopupShows),
        WalkStep::press("fight the first node", "on_pt_click").within(kNodePopup).onlyAfter(kNodePopupShows),
        // A refused launch leaves the popup open under its alert.
        alertClosed(kLaunchRefused).onlyIfShown(kAlert).onlyAfter(kNodePopupShows),
        WalkStep::press("close the node popup", "on_back_click").within(kNodePopup).onlyAfter(kLaunchRefused),
        WalkStep::expect(kBattleShows, kBattlePage).unlessShown(kChapterMap),
    };
    WalkStep::append(steps, playToThePanel("the battle", kBattleShows));
    // A story battle goes back to its chapter's map, which takes every
    // touch: its back button leads to the chapter list, under the bars.
    WalkStep::append(steps,
                     {
                         WalkStep::shows("chapter 1's map again", kChapterMap),
                         WalkStep::read("the role on the map", kMapRole).within(kChapterMap),
                         WalkStep::press("back to the chapter list", "on_back_click").within(kChapterMap),
                         WalkStep::shows("the chapter list again", kChapterList),
                         WalkStep::press("back home from the chapter list", "on_home_page_click").within(kBottomBar),
                         WalkStep::shows("the home page after the instances", kHome),
                     });
    return steps;
}

std::vector<WalkStep> AdventureWalk::tower() {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the tower from the home page", "on_chuangguang_click").within(kHome),
        WalkStep::shows("the tower", kTower),
        WalkStep::read(kFloorsBefore, kFloors).within(kTower),
        WalkStep::press("fight the next floor", "on_start_pass_level_click").within(kTower),
        alertClosed(kFloorRefused).onlyIfShown(kAlert),
        WalkStep::expect(kFloorBattleShows, kBattlePage).unlessShown(kTower),
    };
    WalkStep::append(steps, playToThePanel("the floor's battle", kFloorBattleShows));
    // A tower battle goes back to the tower, which asks for its log again.
    WalkStep::append(steps, {
                                WalkStep::shows("the tower again", kTower),
                                WalkStep::read(kFloorsAfter, kFloors).within(kTower),
                            });
    WalkStep::append(steps, openAndClose("the floors' rewards", kTower, "on_reward_click", kTowerRewards));
    WalkStep::append(steps, openAndClose("the tower's ranking", kTower, "on_pass_level_rank_click", kTowerRanking));
    WalkStep::append(steps, {
                                WalkStep::press("close the tower", "on_close_click").within(kTower),
                                WalkStep::shows("the home page after the tower", kHome),
                            });
    return steps;
}

std::vector<WalkStep> AdventureWalk::playToThePanel(const std::string& battle, const std::string& shown) {
    std::vector<WalkStep> steps = {
        WalkStep::waitFor(battle + " ends", {kBattlePanel, kLevelUpPopup}).limit(kBattleLimitSeconds),
        WalkStep::tap("close the level-up after " + battle, kLevelUpPopup).onlyIfShown(kLevelUpPopup),
        WalkStep::tap("close the panel of " + battle, kBattlePanel),
    };
    for (WalkStep& step : steps) step.onlyAfter(shown);
    return steps;
}

std::vector<WalkStep> AdventureWalk::homeAfter(const std::string& battle, const std::string& shown) {
    // The map's back button leads to the chapter list, under the bars; the
    // tower closes to the home page.
    const std::string back = "back to the chapters after " + battle;
    const std::string close = "close the tower after " + battle;
    std::vector<WalkStep> steps = {
        WalkStep::press(back, "on_back_click").within(kChapterMap).onlyIfShown(kChapterMap).onlyAfter(shown),
        WalkStep::shows("the chapter list after " + battle, kChapterList).onlyAfter(back),
        WalkStep::press("back home after " + battle, "on_home_page_click").within(kBottomBar).onlyAfter(back),
        WalkStep::press(close, "on_close_click").within(kTower).onlyIfShown(kTower).onlyAfter(shown),
        WalkStep::shows("the home page after " + battle, kHome).onlyAfter(shown),
    };
    return steps;
}
