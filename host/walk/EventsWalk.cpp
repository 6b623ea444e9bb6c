#include "host/walk/EventsWalk.h"

namespace {

constexpr const char* kHome = "HomePageLayer";
constexpr const char* kBottomBar = "NavigationButtonLayer";
// The events area: the blessing page and its gold popup, the two games'
// pages and their rounds.
constexpr const char* kBlessing = "BlessingLayer";
const std::vector<std::string> kBlessingCount = {"number_ttf"};
constexpr const char* kBlessingGold = "AwardMessageLayer";
constexpr const char* kGoldPage = "EventTakeGoldLayer";
constexpr const char* kGoldRound = "GameTakeGold";
constexpr const char* kHammerPage = "EventHammerGameLayer";
constexpr const char* kHammerRound = "MiniGameHammer";
// A round lasts 50 s on the clock; the walk lets a little more run.
constexpr double kRoundSeconds = 52;
// The gift code popup, its code box and the reward popup over it.
constexpr const char* kRoleDetail = "RoleDetailLayer";
constexpr const char* kGiftCode = "GiftCodeInputNode";
constexpr int kCodeBox = 92120;
constexpr const char* kRewards = "DropShowViewLayer";
constexpr const char* kDone = "on_done_click";
// The shop, whose draw panels stand side by side (the current one on the
// screen), and the three single result shows; a show closes on a touch
// once its timeline has played.
constexpr const char* kShop = "ShopLayer";
const std::vector<std::string> kShows = {"TakeCardShowLayer", "TakePieceShowLayer", "TakeItemShowLayer"};
constexpr double kShowSeconds = 3;

// A game's page: its round started, played out and closed.
// A round is played while the day's plays last (three awards a day).
std::vector<WalkStep> round(const std::string& game, const char* page, const char* kind) {
    // A score that reached an award row brings the row's rewards.
    const std::string started = "start a round of " + game;
    const std::string rewarded = "close the rewards of the round of " + game;
    std::vector<WalkStep> steps = {
        WalkStep::waitFor("the round of " + game + " shows", {kind}),
        WalkStep::run("play the round of " + game + " out", kRoundSeconds),
        WalkStep::press(rewarded, kDone).within(kRewards).onlyIfShown(kRewards),
        WalkStep::gone("the rewards of the round of " + game + " are closed", kRewards).onlyAfter(rewarded),
        WalkStep::press("close the round of " + game, "on_button_close").within(kind),
        WalkStep::gone("the round of " + game + " is closed", kind),
    };
    for (WalkStep& step : steps)
        if (step.after().empty()) step.onlyAfter(started);
    steps.insert(steps.begin(),
                 {
                     WalkStep::shows(game + "'s page", page),
                     WalkStep::press(started, "on_GameStart_click").within(page).onlyIfPressable("on_GameStart_click"),
                 });
    return steps;
}

// A draw's result show, its timeline played and closed with a touch.
std::vector<WalkStep> resultShown(const std::string& draw) {
    std::vector<WalkStep> steps = {
        WalkStep::waitFor("the result of " + draw + " shows", kShows),
        WalkStep::run("the result of " + draw + " plays", kShowSeconds),
    };
    for (const std::string& show : kShows) {
        const std::string closed = "close the result of " + draw + " (" + show + ")";
        steps.push_back(WalkStep::tap(closed, show).onlyIfShown(show));
        steps.push_back(WalkStep::gone("the result of " + draw + " is closed (" + show + ")", show).onlyAfter(closed));
    }
    return steps;
}

}  // namespace

std::vector<WalkStep> EventsWalk::events() {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the events from the home page", "on_huodong_click").within(kHome),
        WalkStep::shows("the blessing", kBlessing),
        WalkStep::read(kBlessingsBefore, kBlessingCount).within(kBlessing),
        WalkStep::press("bless once", "on_select_click").within(kBlessing),
        WalkStep::waitFor("the blessing's gold shows", {kBlessingGold}),
        WalkStep::press("close the blessing's gold", kDone).within(kBlessingGold),
        WalkStep::gone("the blessing's gold is closed", kBlessingGold),
        WalkStep::read(kBlessingsAfter, kBlessingCount).within(kBlessing),
        WalkStep::press("open the gold-catching game", "on_takeGlod_click").within(kBlessing),
    };
    WalkStep::append(steps, round("the gold-catching game", kGoldPage, kGoldRound));
    steps.push_back(WalkStep::press("open the hammer game", "on_hammer_click").within(kGoldPage));
    WalkStep::append(steps, round("the hammer game", kHammerPage, kHammerRound));
    WalkStep::append(steps, {
                                WalkStep::press("leave the events", "on_close_click").within(kHammerPage),
                                WalkStep::shows("the home page after the events", kHome),
                            });
    return steps;
}

std::vector<WalkStep> EventsWalk::giftCode(const std::string& created) {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the gift code", "on_gift_click").within(kRoleDetail),
        WalkStep::waitFor("the gift code shows", {kGiftCode}),
        WalkStep::type("type the sample gift code", kSampleCode).tagged(kCodeBox),
        WalkStep::press("redeem the gift code", kDone).within(kGiftCode),
        WalkStep::waitFor("the gift code's rewards show", {kRewards}),
        WalkStep::press("close the gift code's rewards", kDone).within(kRewards),
        WalkStep::gone("the gift code's rewards are closed", kRewards),
        WalkStep::press("close the gift code", "on_cancel_click").within(kGiftCode),
        WalkStep::gone("the gift code is closed", kGiftCode),
    };
    for (WalkStep& step : steps) step.onlyAfter(created);
    return steps;
}

std::vector<WalkStep> EventsWalk::shop(const std::string& created) {
    std::vector<WalkStep> steps = {
        WalkStep::press("open the shop from the bottom bar", "on_shop_click").within(kBottomBar),
        WalkStep::shows("the shop", kShop),
    };
    // The free draw stands on the diamond panels, the next page's; the
    // friend-point draw on the first page's panel.
    std::vector<WalkStep> draws = {
        WalkStep::press("turn to the diamond panel", "on_last_click").within(kShop),
        WalkStep::press("take the free draw", "on_free_click").within(kShop),
    };
    WalkStep::append(draws, resultShown("the free draw"));
    WalkStep::append(draws, {
                                WalkStep::press("turn back to the friend-point panel", "on_next_click").within(kShop),
                                WalkStep::press("take a friend-point draw", "on_select_click").within(kShop),
                            });
    WalkStep::append(draws, resultShown("the friend-point draw"));
    for (WalkStep& step : draws) step.onlyAfter(created);
    WalkStep::append(steps, draws);
    WalkStep::append(steps, {
                                WalkStep::press("back home from the shop", "on_home_page_click").within(kBottomBar),
                                WalkStep::shows("the home page after the shop", kHome),
                            });
    return steps;
}
