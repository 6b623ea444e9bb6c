// The friends pages and the mail writer end to end against the bundled
// server over loopback, with a second player on the same server: a request
// agreed on the requests page, the friend on the list and the player on
// the friend's, the day's gift given from the row and collected by the
// friend, offered again once both clocks pass local midnight, the friend's
// team popup, a request refused on a full list, and a mail written from a
// friend's row; each step through the buttons where they stand.
#include <algorithm>
#include <string>
#include <vector>

#include <json/value.h>

#include "Alert/AlertManager.h"
#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsCell.h"
#include "GameScene/CenterLayer/FriendsInfoCell.h"
#include "GameScene/CenterLayer/FriendsInfoLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/FriendsRequestCell.h"
#include "GameScene/CenterLayer/FriendsRequestLayer.h"
#include "GameScene/CenterLayer/MailCell.h"
#include "GameScene/CenterLayer/MailLayer.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "GameScene/CenterLayer/MailViewInfoLayer.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/FriendsLogic.h"
#include "MainScene.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/TableView.h"
#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/rules/social/SocialRulesTest.h"
#include "server/store/RecordKeys.h"
#include "support/PlayerTest.h"

namespace {

using social::params;

// Local midnight after the start date (noon), and a minute past it.
constexpr int64_t kNextMidnight = 12 * 3600;
constexpr int64_t kPastMidnight = kNextMidnight + 60;
// What the alerts read: a full friend list, and the friends and mail done.
constexpr const char* kFriendsFullText = "好友已满";
constexpr const char* kAgreedText = "添加好友成功";
constexpr const char* kMailSentText = "发送成功";
constexpr const char* kMailDeletedText = "删除成功";
// The friend's cards beside her captain.
constexpr int kAnnMemberType = 10033;
constexpr int kAnnFreeType = 10023;

int requestsInFlight() { return SocketManager::getInstance()->overlayCount(); }

int myId() { return CoreData::shareCoreData()->get_my_role_info()->get_account_id(); }

// The popups of that class on the in-game root.
template <class Popup>
std::vector<Popup*> popups() {
    std::vector<Popup*> found;
    for (lumen::Node* child : GameLayer::shareScene()->children())
        if (auto* popup = dynamic_cast<Popup*>(child)) found.push_back(popup);
    return found;
}

}  // namespace

class SocialRoadTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        if (HasFatalFailure()) return;
        FriendsLogic::share();
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    static std::string labelOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }

    // The row node of each cell of the page's table, cell 0 first.
    template <class Row, class Page>
    static std::vector<Row*> rows(Page* page) {
        std::vector<Row*> found;
        lumen::TableView* table = page != nullptr ? page->tableView() : nullptr;
        for (size_t i = 0; table != nullptr && i < page->numberOfCells(table); ++i)
            found.push_back(dynamic_cast<Row*>(cellRow(table, i)));
        return found;
    }

    // Presses `handler` on the current page and lets the page it swaps in
    // settle: the swap done, its timelines ended, its list (and for the
    // friend list the request count, which shows no waiting overlay) come.
    template <class Page>
    Page* openWith(const char* handler) {
        lumen::RefPtr<ReplyProbe> count = probe();
        count->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_RELATION_QUERY_FRIEND_REQUEST_COUNT));
        EXPECT_TRUE(press(currentPage(), handler)) << handler;
        advance(GameLayer::kSwapSeconds);
        auto* page = dynamic_cast<Page*>(currentPage());
        EXPECT_NE(page, nullptr) << handler;
        if (page == nullptr) return nullptr;
        finishTimelines(page);
        stepFrames(1);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        if (dynamic_cast<FriendsLayer*>(page) != nullptr) {
            EXPECT_TRUE(count->waitFor(1).has_value());
        }
        return page;
    }
    // The friend list from the home page's social building.
    FriendsLayer* openFriendsFromHome() {
        EXPECT_NE(dynamic_cast<HomePageLayer*>(currentPage()), nullptr);
        return openWith<FriendsLayer>("on_shejiao_click");
    }
    // Back to the home page and in again: the page built anew.
    FriendsLayer* reopenFriends() {
        EXPECT_TRUE(press(currentPage(), "on_back_click"));
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        return openFriendsFromHome();
    }
    // Presses `handler` on `root` and waits for every reply it asked for.
    void pressAndWait(lumen::Node* root, const char* handler) {
        ASSERT_TRUE(press(root, handler)) << handler;
        stepFrames(1);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
    }

    // The one alert shown reads `text`; its button closes it.
    void expectAlert(const char* text) {
        EXPECT_EQ(alertTexts(), (std::vector<std::string>{text}));
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }

    // `other` asks the player, and the player agrees through the logic.
    void befriend(OtherRole& other) {
        ASSERT_EQ(other.action(social::kAddRelation, params(social::kFriendRelation, myId()))["ret"], 0);
        FriendsLogic::share()->action_answer_friend_request_agree(static_cast<int>(other.id()));
        stepFrames(1);
        ASSERT_TRUE(pumpNetworkUntil([] { return requestsInFlight() == 0; }));
        expectAlert(kAgreedText);
    }

    // The friend ids of `other`'s friend list on the server.
    static std::vector<int64_t> friendsOf(OtherRole& other) {
        std::vector<int64_t> ids;
        for (const Json::Value& record : social::records(other.query(social::kFriends), "game_relation_friend"))
            ids.push_back(record["2"].asInt64());
        return ids;
    }

    // Both clocks, the server's and the client's, at start + `seconds`.
    void moveClocks(int64_t seconds) {
        server().setNow(kStartEpoch + seconds);
        setNow(kStartEpoch + seconds);
    }

    static lumen::Button* giftButton(FriendsCell* row) {
        return dynamic_cast<lumen::Button*>(findMember(row, "acivity_btn"));
    }
};

// A request from another player: the badge, the requests page and its
// agree button, the friend on the list with its name, level and the count
// over the limit, and the player on the friend's own list; the day's gift
// given from the row, collected by the friend for activity, not offered
// again the same day, and offered again after local midnight.
TEST_F(SocialRoadTest, ARequestAgreedOnThePageMakesFriendsOnBothSidesAndTheGiftFollowsTheDay) {
    OtherRole ann(server(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    ASSERT_EQ(ann.action(social::kAddRelation, params(social::kFriendRelation, myId()))["ret"], 0);

    FriendsLayer* friends = openFriendsFromHome();
    ASSERT_NE(friends, nullptr);
    lumen::Node* badge = findMember(friends, "friend_request_count_ttf");
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->visible());
    EXPECT_EQ(labelOf(friends, "friend_request_count_ttf"), "1");
    EXPECT_TRUE(rows<FriendsCell>(friends).empty());

    // --- the requests page: Ann's row, agreed with its button
    auto* requests = openWith<FriendsRequestLayer>("on_register_friends_click");
    ASSERT_NE(requests, nullptr);
    std::vector<FriendsRequestCell*> asking = rows<FriendsRequestCell>(requests);
    ASSERT_EQ(asking.size(), 1u);
    ASSERT_NE(asking[0], nullptr);
    EXPECT_EQ(asking[0]->get_other_role_object()->get_request_account_id(), ann.id());
    EXPECT_EQ(labelOf(asking[0], "name_ttf"), "Ann");
    pressAndWait(asking[0], "on_agree_click");
    EXPECT_TRUE(rows<FriendsRequestCell>(requests).empty());
    expectAlert(kAgreedText);

    // --- back on the friend list: Ann, and no request waiting
    friends = openWith<FriendsLayer>("on_back_click");
    ASSERT_NE(friends, nullptr);
    std::vector<FriendsCell*> listed = rows<FriendsCell>(friends);
    ASSERT_EQ(listed.size(), 1u);
    ASSERT_NE(listed[0], nullptr);
    EXPECT_EQ(listed[0]->get_relation_friend_object()->get_friend_id(), ann.id());
    EXPECT_EQ(labelOf(listed[0], "name_ttf"), "Ann");
    EXPECT_EQ(labelOf(listed[0], "level_ttf"), ann.role()[gameserver::keys::role::kLevel].asString());
    const int limit = CoreData::shareCoreData()->get_my_role_detail()->get_max_friend();
    ASSERT_GT(limit, 1);
    EXPECT_EQ(labelOf(friends, "m_pFriendCount"), "1/" + std::to_string(limit));
    EXPECT_FALSE(findMember(friends, "friend_request_count_ttf")->visible());
    EXPECT_EQ(friendsOf(ann), (std::vector<int64_t>{myId()}));

    // --- the gift: the button goes, Ann collects it for activity
    lumen::Button* gift = giftButton(listed[0]);
    ASSERT_NE(gift, nullptr);
    ASSERT_TRUE(gift->visible());
    pressAndWait(listed[0], "on_send_to_activity_click");
    listed = rows<FriendsCell>(friends);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(giftButton(listed[0])->visible());
    const int activityBefore = ann.role()[gameserver::keys::role::kActivity].asInt();
    EXPECT_EQ(ann.action(social::kCollect, params(myId()))["ret"], 0);
    EXPECT_GT(ann.role()[gameserver::keys::role::kActivity].asInt(), activityBefore);

    // --- the same day, the page built again: no second gift offered
    moveClocks(kNextMidnight - 60);
    friends = reopenFriends();
    ASSERT_NE(friends, nullptr);
    listed = rows<FriendsCell>(friends);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_FALSE(giftButton(listed[0])->visible());
    EXPECT_FALSE(press(listed[0], "on_send_to_activity_click"));

    // --- past local midnight on both clocks: offered again, and given
    moveClocks(kPastMidnight);
    friends = reopenFriends();
    ASSERT_NE(friends, nullptr);
    listed = rows<FriendsCell>(friends);
    ASSERT_EQ(listed.size(), 1u);
    gift = giftButton(listed[0]);
    EXPECT_TRUE(gift->visible());
    EXPECT_TRUE(gift->touchEnabled());
    pressAndWait(listed[0], "on_send_to_activity_click");
    EXPECT_FALSE(giftButton(rows<FriendsCell>(friends)[0])->visible());
    EXPECT_EQ(ann.action(social::kCollect, params(myId()))["ret"], 0);  // the new day's gift came
    EXPECT_TRUE(alertTexts().empty());
}

// The team button of a friend's row: the popup lists the friend's team
// cards as the server keeps them.
TEST_F(SocialRoadTest, AFriendsTeamPopupListsTheFriendsTeamCards) {
    OtherRole ann(server(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    befriend(ann);
    ASSERT_FALSE(HasFatalFailure());
    // Beside her captain, one card in her battle team and one out of it.
    ASSERT_TRUE(server().edit("ann", [](gameserver::RoleEdit& edit) {
        seeds::card(edit, kAnnMemberType, 0, gameserver::keys::card::kMember);
        seeds::card(edit, kAnnFreeType);
    }));

    FriendsLayer* friends = openFriendsFromHome();
    ASSERT_NE(friends, nullptr);
    std::vector<FriendsCell*> listed = rows<FriendsCell>(friends);
    ASSERT_EQ(listed.size(), 1u);
    pressAndWait(listed[0], "on_view_info_click");
    ASSERT_EQ(popups<FriendsInfoLayer>().size(), 1u);
    FriendsInfoLayer* team = popups<FriendsInfoLayer>()[0];
    EXPECT_EQ(team->z(), FriendsCell::kPopupZ);
    finishTimelines(team);
    std::vector<FriendsInfoCell*> cards = rows<FriendsInfoCell>(team);
    std::vector<int> types;
    for (FriendsInfoCell* row : cards) {
        card_pObject* card = row != nullptr ? row->get_card_type_object() : nullptr;
        ASSERT_NE(card, nullptr);
        EXPECT_NE(card->get_in_team(), gameserver::keys::card::kNotInTeam);
        types.push_back(card->get_card_type());
    }
    std::sort(types.begin(), types.end());
    std::vector<int> expected{startingCardType(), kAnnMemberType};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(types, expected);
    EXPECT_TRUE(alertTexts().empty());
}

// A request agreed while the player's list is at its limit: refused with
// the full list's alert, and the request stays on the page.
TEST_F(SocialRoadTest, AgreeingOnAFullListIsRefusedAndTheRequestStays) {
    OtherRole bob(server(), "bob", "Bob");
    ASSERT_TRUE(bob.ok());
    befriend(bob);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(
        seed([](gameserver::RoleEdit& edit) { edit.state().detail.set(gameserver::keys::detail::kMaxFriends, 1); }));
    OtherRole ann(server(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    ASSERT_EQ(ann.action(social::kAddRelation, params(social::kFriendRelation, myId()))["ret"], 0);

    ASSERT_NE(openFriendsFromHome(), nullptr);
    auto* requests = openWith<FriendsRequestLayer>("on_register_friends_click");
    ASSERT_NE(requests, nullptr);
    ASSERT_EQ(rows<FriendsRequestCell>(requests).size(), 1u);
    pressAndWait(rows<FriendsRequestCell>(requests)[0], "on_agree_click");
    expectAlert(kFriendsFullText);
    std::vector<FriendsRequestCell*> asking = rows<FriendsRequestCell>(requests);
    ASSERT_EQ(asking.size(), 1u);
    EXPECT_EQ(asking[0]->get_other_role_object()->get_request_account_id(), ann.id());
    EXPECT_TRUE(friendsOf(ann).empty());
    EXPECT_EQ(friendsOf(bob), (std::vector<int64_t>{myId()}));
}

// A mail written from a friend's row reaches the friend; the friend's
// answer tops the player's mail page, opens with its sender and text, and
// goes with the view's delete. A title past the limit is cut by its box
// before it leaves, and the server refuses one sent past the limit.
TEST_F(SocialRoadTest, MailWrittenFromAFriendsRowIsAnsweredReadAndDeleted) {
    OtherRole ann(server(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    befriend(ann);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(ann.action(social::kSendMail, social::mail(myId(), "Hello", "First"))["ret"], 0);

    // --- the writer from the row: a title of 26 characters keeps 25
    FriendsLayer* friends = openFriendsFromHome();
    ASSERT_NE(friends, nullptr);
    ASSERT_EQ(rows<FriendsCell>(friends).size(), 1u);
    ASSERT_TRUE(press(rows<FriendsCell>(friends)[0], "on_send_message_click"));
    ASSERT_EQ(popups<MailSendLayer>().size(), 1u);
    lumen::RefPtr<MailSendLayer> writer(popups<MailSendLayer>()[0]);
    EXPECT_EQ(writer->get_account_id(), ann.id());
    const std::string longTitle(MailSendLayer::kTitleMaxLength + 1, 't');
    const std::string keptTitle(MailSendLayer::kTitleMaxLength, 't');
    EXPECT_EQ(editBoxType(writer->titleBox(), longTitle), MailSendLayer::kTitleMaxLength);
    editBoxType(writer->textBox(), "See you");
    pressAndWait(writer.get(), "on_send_message_click");
    EXPECT_EQ(writer->parent(), nullptr);
    expectAlert(kMailSentText);
    const Json::Value annMails = ann.query(social::kMailList, params(1, 0))[gameserver::keys::reply::kMailList];
    ASSERT_EQ(annMails.size(), 1u);
    EXPECT_EQ(annMails[0]["t"].asString(), keptTitle);
    EXPECT_EQ(annMails[0]["sn"].asString(), kRoleName);

    // --- past the limit the server takes nothing from either side
    const Json::Value annBefore = social::view(ann);
    ASSERT_NE(ann.action(social::kSendMail, social::mail(myId(), longTitle, "x"))["ret"], 0);
    EXPECT_EQ(social::view(ann), annBefore);

    // --- Ann answers; the mail page lists it on top
    ASSERT_EQ(ann.action(social::kSendMail, social::mail(myId(), "Re", "Gladly"))["ret"], 0);
    auto* mails = openWith<MailLayer>("on_get_mail_click");
    ASSERT_NE(mails, nullptr);
    std::vector<MailCell*> listed = rows<MailCell>(mails);
    ASSERT_EQ(listed.size(), 2u);
    std::vector<std::string> titles;
    for (MailCell* row : listed) titles.push_back(row != nullptr ? labelOf(row, "title_ttf") : "<no row>");
    EXPECT_EQ(titles, (std::vector<std::string>{"Hello", "Re"}));
    // The newest stands on top.
    EXPECT_GT(listed[1]->worldBounds().origin.y, listed[0]->worldBounds().origin.y);

    // --- the view: sender and text; delete closes it and the row goes
    pressAndWait(listed[1], "on_view_click");
    ASSERT_EQ(popups<MailViewInfoLayer>().size(), 1u);
    lumen::RefPtr<MailViewInfoLayer> view(popups<MailViewInfoLayer>()[0]);
    EXPECT_EQ(labelOf(view.get(), "name_ttf"), "Ann");
    EXPECT_EQ(labelOf(view.get(), "context_ttf"), "Gladly");
    pressAndWait(view.get(), "on_delete_message_click");
    EXPECT_EQ(view->parent(), nullptr);
    expectAlert(kMailDeletedText);
    listed = rows<MailCell>(mails);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(labelOf(listed[0], "title_ttf"), "Hello");
    size_t stored = 0;
    ASSERT_TRUE(seed([&](gameserver::RoleEdit& edit) { stored = edit.state().mails.records().size(); }));
    EXPECT_EQ(stored, 1u);
}
