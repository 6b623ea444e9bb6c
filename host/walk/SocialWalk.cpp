#include "host/walk/SocialWalk.h"

#include "GameScene/CenterLayer/MailSendLayer.h"

namespace {

constexpr const char* kHome = "HomePageLayer";
constexpr const char* kBottomBar = "NavigationButtonLayer";
// The reward popup a claim shows, its title and its button.
constexpr const char* kRewards = "DropShowViewLayer";
constexpr const char* kRewardsTitle = "name_ttf";
constexpr const char* kRewardsDone = "on_done_click";
// The alert a refused request shows, and its button.
constexpr const char* kAlert = "AlertOneButtonNode";
constexpr const char* kAlertButton = "on_one_button_click";
// The login award's home node and page, the online award's node and the
// seconds of its first row.
constexpr const char* kLoginNode = "LoginAwardNode";
constexpr const char* kLoginPage = "TaskContinueLoginLayer";
constexpr const char* kOnlineNode = "OnlineAwardNode";
constexpr double kFirstOnlineSeconds = 300;
// The task list, its rows, and the name of the first task of the highest
// card level, which the seeded level-30 card reaches.
constexpr const char* kTaskPage = "TaskLayer";
constexpr const char* kTaskRow = "TaskCell";
constexpr const char* kTaskName = "m_pName";
constexpr const char* kReachedTask = "精心培养·一";
// The friends page, its rows, the requests page and its rows; the names of
// the two seeded roles.
constexpr const char* kFriendsPage = "FriendsLayer";
constexpr const char* kFriendRow = "FriendsCell";
constexpr const char* kRequestsPage = "FriendsRequestLayer";
// The recommendations and the gifts waiting, each a tab of the friends.
constexpr const char* kRecommendPage = "FriendsRecommendLayer";
constexpr const char* kGiftsPage = "FriendsAcivityLayer";
constexpr const char* kRequestRow = "FriendsRequestCell";
constexpr const char* kRowName = "name_ttf";
constexpr const char* kFirstSeeded = "云中书客";
constexpr const char* kSecondSeeded = "晚风旅人";
constexpr const char* kGiftButton = "on_send_to_activity_click";
constexpr const char* kFriendTeam = "FriendsInfoLayer";
constexpr const char* kWriter = "MailSendLayer";
// The mail box, its rows, the mail view and the title of the seeded mail
// the walk deletes.
constexpr const char* kMailPage = "MailLayer";
constexpr const char* kMailRow = "MailCell";
constexpr const char* kMailView = "MailViewInfoLayer";
constexpr const char* kSeededTitle = "你好，新朋友";

WalkStep home(const std::string& after) { return WalkStep::shows("the home page after " + after, kHome); }
WalkStep homeButton(const std::string& from) {
    return WalkStep::press("back home from " + from, "on_home_page_click").within(kBottomBar);
}

// The reward popup of a claim, its title read when it has one, and the
// popup closed; each step hangs on `after`.
std::vector<WalkStep> rewards(const std::string& claim, const std::string& after, bool titled) {
    std::vector<WalkStep> steps;
    if (titled) steps.push_back(WalkStep::read("the rewards of " + claim, {kRewardsTitle}).within(kRewards));
    steps.push_back(WalkStep::press("close the rewards of " + claim, kRewardsDone).within(kRewards));
    steps.push_back(WalkStep::gone("the rewards of " + claim + " are closed", kRewards));
    for (WalkStep& step : steps) step.onlyAfter(after);
    return steps;
}

// The message a friend action's success shows, closed; both steps hang on
// `after` ("" for none).
std::vector<WalkStep> message(const std::string& of, const std::string& after) {
    std::vector<WalkStep> steps = {
        WalkStep::press("close the message of " + of, kAlertButton).within(kAlert),
        WalkStep::gone("the message of " + of + " is closed", kAlert),
    };
    for (WalkStep& step : steps) step.onlyAfter(after);
    return steps;
}

}  // namespace

const char* const SocialWalk::kOnlineRewards = "the online award's rewards show";

std::vector<WalkStep> SocialWalk::awards(const std::string& created) {
    const std::string claimDay = "claim login day 1";
    std::vector<WalkStep> steps = {
        WalkStep::press("open the login award from its home node", "on_select_click").within(kLoginNode),
        WalkStep::shows("the login award", kLoginPage),
        WalkStep::press(claimDay, "on_get_award").within(kLoginPage).onlyAfter(created),
    };
    WalkStep::append(steps, rewards("login day 1", claimDay, true));
    WalkStep::append(steps,
                     {
                         WalkStep::press("back home from the login award", "on_back_click").within(kLoginPage),
                         home("the login award"),
                         // The online award's first row counts from the login;
                         // a server whose clock runs at its own pace refuses a
                         // claim it finds early.
                         WalkStep::run("let the online award's time pass", kFirstOnlineSeconds).onlyAfter(created),
                         WalkStep::press("claim the online award from its home node", "on_select_click")
                             .within(kOnlineNode)
                             .onlyAfter(created),
                         WalkStep::waitFor(kOnlineRewards, {kRewards}).unlessShown(kAlert).onlyAfter(created),
                     });
    WalkStep::append(steps, rewards("the online award", kOnlineRewards, true));
    steps.push_back(WalkStep::press("close the refusal of the online award", kAlertButton)
                        .within(kAlert)
                        .onlyIfShown(kAlert)
                        .onlyAfter(created));
    steps.push_back(home("the online award"));
    return steps;
}

std::vector<WalkStep> SocialWalk::tasks(const std::string& created) {
    const std::string claim = "claim a reached task";
    std::vector<WalkStep> steps = {
        WalkStep::press("open the tasks from the bottom bar", "on_reward_click").within(kBottomBar),
        WalkStep::shows("the tasks", kTaskPage),
        WalkStep::press(claim, "on_checkBtn_click").within(kTaskRow).where(kTaskName, kReachedTask).onlyAfter(created),
    };
    WalkStep::append(steps, rewards("the task", claim, false));
    WalkStep::append(steps, {
                                WalkStep::read("the first task", {kTaskName}).within(kTaskRow),
                                homeButton("the tasks"),
                                home("the tasks"),
                            });
    return steps;
}

std::vector<WalkStep> SocialWalk::friends(const std::string& created) {
    const std::string acceptFirst = "accept the first seeded request";
    const std::string acceptSecond = "accept the second seeded request";
    std::vector<WalkStep> steps = {
        WalkStep::press("open the friends from the home page", "on_shejiao_click").within(kHome),
        WalkStep::shows("the friends", kFriendsPage),
        // Both seeded requests accepted on their page, each success's
        // message closed, then back to the list.
        WalkStep::press("open the friend requests", "on_register_friends_click").within(kFriendsPage),
        WalkStep::shows("the friend requests", kRequestsPage),
        WalkStep::press(acceptFirst, "on_agree_click")
            .within(kRequestRow)
            .where(kRowName, kFirstSeeded)
            .onlyAfter(created),
    };
    WalkStep::append(steps, message("the first acceptance", acceptFirst));
    steps.push_back(WalkStep::press(acceptSecond, "on_agree_click")
                        .within(kRequestRow)
                        .where(kRowName, kSecondSeeded)
                        .onlyAfter(created));
    WalkStep::append(steps, message("the second acceptance", acceptSecond));
    WalkStep::append(
        steps, {
                   WalkStep::gone("no request is left", kRequestRow),
                   WalkStep::press("back to the friend list", "on_back_click").within(kRequestsPage),
                   WalkStep::shows("the friend list", kFriendsPage),
                   WalkStep::waitFor("the friends are listed", {kFriendRow}).within(kFriendsPage),
                   WalkStep::read("the friend count", {"m_pFriendCount"}).within(kFriendsPage),
                   // The day's gift to the first seeded role: its button goes.
                   WalkStep::press("give the first seeded role a gift", kGiftButton)
                       .within(kFriendRow)
                       .where(kRowName, kFirstSeeded)
                       .onlyAfter(created),
                   WalkStep::locked("the gift is given", kGiftButton)
                       .within(kFriendRow)
                       .where(kRowName, kFirstSeeded)
                       .onlyAfter(created),
                   // The second one's team, in its popup.
                   WalkStep::press("view the second seeded role's team", "on_view_info_click")
                       .within(kFriendRow)
                       .where(kRowName, kSecondSeeded),
                   WalkStep::waitFor("the friend's team shows", {kFriendTeam}),
                   WalkStep::read("the friend's name and level", {"name_ttf", "level_ttf"}).within(kFriendTeam),
                   WalkStep::press("close the friend's team", "on_close_click").within(kFriendTeam),
                   WalkStep::gone("the friend's team is closed", kFriendTeam),
                   // A mail to the first one, from its row; the writer goes
                   // once the server has taken it.
                   WalkStep::press("write to the first seeded role", "on_send_message_click")
                       .within(kFriendRow)
                       .where(kRowName, kFirstSeeded),
                   WalkStep::waitFor("the mail writer shows", {kWriter}),
                   WalkStep::type("type the mail's title", "问候").within(kWriter).tagged(MailSendLayer::kTitleBoxTag),
                   WalkStep::type("type the mail's text", "谢谢你的邀请，一起闯关吧。")
                       .within(kWriter)
                       .tagged(MailSendLayer::kTextBoxTag),
                   WalkStep::press("send the mail", "on_send_message_click").within(kWriter),
                   WalkStep::gone("the mail writer is closed", kWriter),
               });
    WalkStep::append(steps, message("the mail sent", ""));
    WalkStep::append(steps,
                     {
                         // The other two tabs, the recommendations first, then
                         // back to the list from the gifts waiting.
                         WalkStep::press("open the recommendations", "on_recommend_firends_click").within(kFriendsPage),
                         WalkStep::shows("the recommendations", kRecommendPage),
                         WalkStep::press("open the gifts waiting", "on_get_activity_click").within(kRecommendPage),
                         WalkStep::shows("the gifts waiting", kGiftsPage),
                         WalkStep::press("back to the friend list from the gifts", "on_back_click").within(kGiftsPage),
                         WalkStep::shows("the friend list again", kFriendsPage),
                         homeButton("the friends"),
                         home("the friends"),
                     });
    return steps;
}

std::vector<WalkStep> SocialWalk::mail(const std::string& created) {
    const std::string kDelete = "delete the seeded mail";
    std::vector<WalkStep> steps = {
        WalkStep::press("open the mail from the home page", "on_shezhi_click").within(kHome),
        WalkStep::shows("the mail", kMailPage),
        // The first seeded role's mail, read and deleted: its view goes.
        WalkStep::press("open the seeded mail", "on_view_click")
            .within(kMailRow)
            .where("title_ttf", kSeededTitle)
            .onlyAfter(created),
        WalkStep::read("the seeded mail", {"context_ttf"}).within(kMailView).onlyAfter(created),
        WalkStep::press(kDelete, "on_delete_message_click").within(kMailView).onlyAfter(created),
        WalkStep::gone("the mail view is closed", kMailView).onlyAfter(created),
    };
    WalkStep::append(steps, message("the deletion", kDelete));
    WalkStep::append(steps, {
                                homeButton("the mail"),
                                home("the mail"),
                            });
    return steps;
}
