// The friend list page over scripted replies: the friendship points and
// "friends/limit" before and after the list comes, the request badge, the
// rows filled bottom-up, the gift button by the day of the last gift, the
// rows' buttons and the tabs with the page and z each opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsAcivityLayer.h"
#include "GameScene/CenterLayer/FriendsCell.h"
#include "GameScene/CenterLayer/FriendsInfoLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/FriendsRecommendLayer.h"
#include "GameScene/CenterLayer/FriendsRequestLayer.h"
#include "GameScene/CenterLayer/FriendsTabs.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "NotificationNames.h"
#include "engine/ui/Button.h"
#include "support/FriendsScreenTest.h"

// Drives the friend list page through its own handlers against scripted server replies, then reads
// back its labels, rows, popups and the requests it sent. A test scripts the replies first and
// opens the page second, because the rows are checked as soon as openFriends returns. The rows
// come from the page's table and the popups from the root layer, so a row's button is pressed on
// the cell and its effect looked for on GameLayer. After a reply the rows are fetched again, since
// the list may have been redrawn.
class FriendsLayerTest : public FriendsScreenTest {
protected:
    FriendsLayer* openFriends() { return openPage<FriendsLayer>(&FriendsTabs::openFriends); }
    static std::vector<FriendsCell*> friendRows(FriendsLayer* page) { return rows<FriendsCell>(page); }
    // The popups of that class on the in-game root.
    template <class Popup>
    static std::vector<Popup*> popups() {
        std::vector<Popup*> found;
        // Looks at direct children, so a popup counts while it hangs on the root itself and drops
        // out once a test detaches it.
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* popup = dynamic_cast<Popup*>(child)) found.push_back(popup);
        return found;
    }
};

TEST_F(FriendsLayerTest, TheRequestBadgeAndItsNumberShowOnlyWhileRequestsWait) {
    struct Case {
        int pending;
        bool shown;
    };
    // The order 3, 0, 1 makes the badge go from shown to hidden and back, so a state carried over
    // from the page before would be noticed.
    for (const Case& c : {Case{3, true}, Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.pending);
        scriptFriends({}, c.pending);
        FriendsLayer* page = openFriends();
        ASSERT_NE(page, nullptr);
        lumen::Node* count = findMember(page, "friend_request_count_ttf");
        ASSERT_NE(count, nullptr);
        // The badge is the number's parent. If the label hung straight on the page, the visibility
        // check on its parent would test the whole page instead.
        ASSERT_NE(count->parent(), page);
        EXPECT_EQ(count->visible(), c.shown);
        EXPECT_EQ(count->parent()->visible(), c.shown);
        // The number is written even while the badge is hidden: with nothing pending it reads "0".
        EXPECT_EQ(textOf(page, "friend_request_count_ttf"), std::to_string(c.pending));
    }
}

TEST_F(FriendsLayerTest, TheFriendCountReadsNoneOverTheLimitUntilTheListComes) {
    std::vector<Friend> twelve;
    // Ids 101 to 112 make twelve friends, a count that can't be mistaken for the 0 shown before
    // the reply or for the limit of 30.
    for (int id = 101; id <= 112; ++id) twelve.push_back({id});
    scriptFriends(twelve);
    // Built by hand instead of through openFriends, so that the page can be looked at before its
    // timelines end and its list arrives.
    auto* page = FriendsLayer::createCCBNodeAndAnmitionmanage("FriendsLayer", "FriendsLayer");
    ASSERT_NE(page, nullptr);
    GameLayer::shareScene()->replayerLayerForNoAnimition(page, FriendsTabs::kListZ);
    EXPECT_EQ(textOf(page, "m_pFriendly"), "45");
    EXPECT_EQ(textOf(page, "m_pFriendCount"), "0/30");
    // Nothing is asked for before a timeline has ended.
    EXPECT_TRUE(friendKindsSent().empty());

    finishTimelines(page);
    stepFrames(1);
    // Waits for both conditions, since the list may be filled while the second request is still to
    // go out.
    ASSERT_TRUE(pumpNetworkUntil(
        [this, page] { return page->get_table_list()->count() == 12 && friendKindsSent().size() == 2; }));
    EXPECT_EQ(textOf(page, "m_pFriendCount"), "12/30");
    EXPECT_EQ(page->numberOfCells(page->tableView()), 12u);
    // The list first, then the count.
    EXPECT_EQ(friendKindsSent(), (std::vector<int>{kFriendList, kRequestCount}));
}

TEST_F(FriendsLayerTest, FriendZeroStandsInTheLowestRowAndEachRowShowsItsFriend) {
    scriptFriends({{31}, {32}, {33}});
    FriendsLayer* page = openFriends();
    ASSERT_NE(page, nullptr);
    const std::vector<FriendsCell*> found = friendRows(page);
    ASSERT_EQ(found.size(), 3u);
    std::vector<float> heights;
    for (size_t i = 0; i < found.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(found[i], nullptr);
        // Row i holds friend 31 + i, so the rows are in the order of the list and heights[0] below
        // belongs to friend zero.
        EXPECT_EQ(found[i]->get_relation_friend_object()->get_friend_id(), 31 + static_cast<int>(i));
        EXPECT_EQ(found[i]->tag(), kListRowTag);
        // The row at its cell's origin.
        EXPECT_EQ(found[i]->position(), lumen::Point(0, 0));
        // All rows sit at (0, 0) of their own cells, so their heights differ only in world
        // coordinates, taken through the parent.
        heights.push_back(found[i]->parent()->toWorld(found[i]->position()).y);
    }
    // World y grows upwards: the smaller value is the lower row.
    EXPECT_LT(heights[0], heights[1]);
    EXPECT_LT(heights[1], heights[2]);
    // Friend 32 must read F32, 32 and 320. The middle row is used so that labels filled from the
    // first or last friend would fail.
    EXPECT_EQ(textOf(found[1], "name_ttf"), "F32");
    EXPECT_EQ(textOf(found[1], "level_ttf"), "32");
    EXPECT_EQ(textOf(found[1], "fight_ttf"), "320");
    EXPECT_EQ(page->cellSize(page->tableView()), lumen::Size(310.5f, 71.5f));
}

TEST_F(FriendsLayerTest, TheGiftButtonGoesOnceTodaysGiftIsGivenAndOtherwiseSendsTheGift) {
    const int now = static_cast<int>(kStartEpoch);  // local noon
    struct Case {
        const char* name;
        int friendId;
        int giveTo;
        bool shown;
    };
    // The day decides, not the hours passed. With now at noon, now - 12 * 3600 is midnight and
    // still counts as today, so the button is gone; one second earlier is yesterday and it shows,
    // though the gift is barely twelve hours old.
    const Case kCases[] = {
        {"earlier today", 41, now - 3600, false},
        {"yesterday", 42, now - kOneDay, true},
        {"never", 43, 0, true},
        {"local midnight today", 44, now - 12 * 3600, false},
        {"a second before local midnight", 45, now - 12 * 3600 - 1, true},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        scriptFriends({{c.friendId, c.giveTo}});
        FriendsLayer* page = openFriends();
        ASSERT_NE(page, nullptr);
        ASSERT_EQ(friendRows(page).size(), 1u);
        FriendsCell* row = friendRows(page)[0];
        ASSERT_NE(row, nullptr);
        auto* button = dynamic_cast<lumen::Button*>(findMember(row, "acivity_btn"));
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->visible(), c.shown);
        EXPECT_EQ(button->touchEnabled(), c.shown);
        // Requests add up over the cases, so the number sent before the press is kept and the
        // difference is checked.
        const size_t sent = paramsOf(gameserver::kAction, kGiveGift).size();
        // With the button hidden and untouchable the press must not go through, hence the same
        // flag is expected as its result.
        EXPECT_EQ(press(row, "on_send_to_activity_click"), c.shown);
        waitForReplies();
        const std::vector<Json::Value> gifts = paramsOf(gameserver::kAction, kGiveGift);
        ASSERT_EQ(gifts.size(), sent + (c.shown ? 1 : 0));
        if (!c.shown) continue;
        EXPECT_EQ(gifts.back()["id"].asInt(), c.friendId);
        // Given now: the row drawn again has no button.
        ASSERT_EQ(friendRows(page).size(), 1u);
        EXPECT_FALSE(findMember(friendRows(page)[0], "acivity_btn")->visible());
    }
}

TEST_F(FriendsLayerTest, ARowWritesAMailShowsTheTeamAndRemovesTheFriendAtOnce) {
    scriptFriends({{51}, {52}});
    FriendsLayer* page = openFriends();
    ASSERT_NE(page, nullptr);
    const std::vector<FriendsCell*> found = friendRows(page);
    ASSERT_EQ(found.size(), 2u);

    ASSERT_TRUE(press(found[1], "on_send_message_click"));
    ASSERT_EQ(popups<MailSendLayer>().size(), 1u);
    MailSendLayer* writer = popups<MailSendLayer>()[0];
    EXPECT_EQ(writer->z(), FriendsCell::kPopupZ);
    EXPECT_EQ(writer->get_account_id(), 52);
    EXPECT_EQ(writer->get_to_name_string(), "F52");
    writer->detach(true);

    ASSERT_TRUE(press(found[0], "on_view_info_click"));
    ASSERT_EQ(popups<FriendsInfoLayer>().size(), 1u);
    FriendsInfoLayer* team = popups<FriendsInfoLayer>()[0];
    EXPECT_EQ(team->z(), FriendsCell::kPopupZ);
    // The same object, not an equal one: the popup works on the friend the row holds.
    EXPECT_EQ(team->get_relation_friend_object(), found[0]->get_relation_friend_object());
    team->detach(true);
    // The team popup asked for the friend's cards: its reply lifts the
    // waiting overlay off the rows.
    waitForReplies();

    // No question first: the request goes with the press.
    ASSERT_TRUE(press(found[1], "on_send_delete_click"));
    waitForReplies();
    const Json::Value removed = lastParams(gameserver::kAction, kRemoveRelation);
    // The friend's id travels in id2; id holds 1 here, not a friend.
    EXPECT_EQ(removed["id"].asInt(), 1);
    EXPECT_EQ(removed["id2"].asInt(), 52);
    // The friend leaves the rows and the count.
    ASSERT_EQ(friendRows(page).size(), 1u);
    EXPECT_EQ(friendRows(page)[0]->get_relation_friend_object()->get_friend_id(), 51);
    EXPECT_EQ(textOf(page, "m_pFriendCount"), "1/30");
}

TEST_F(FriendsLayerTest, EachTabOpensItsPageAtItsDepth) {
    struct Case {
        const char* handler;
        const char* page;
        int z;
    };
    const Case kCases[] = {
        {"on_recommend_firends_click", "FriendsRecommendLayer", FriendsTabs::kTabZ},
        {"on_register_friends_click", "FriendsRequestLayer", FriendsTabs::kTabZ},
        {"on_get_activity_click", "FriendsAcivityLayer", FriendsTabs::kTabZ},
        {"on_get_mail_click", "MailLayer", FriendsTabs::kListZ},
        {"on_back_click", "HomePageLayer", FriendsTabs::kListZ},
    };
    // Each case opens the page anew, because the tab pressed in the case before has put another
    // page in its place.
    for (const Case& c : kCases) {
        scriptFriends({});
        FriendsLayer* page = openFriends();
        ASSERT_NE(page, nullptr);
        expectTabOpens(page, c.handler, c.page, c.z);
    }
    // The page's own tab keeps it.
    FriendsLayer* page = openFriends();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_firends_click"));
    // Waits out the swap time, so that a swap wrongly begun by the press would be over before the
    // current page is compared.
    advance(GameLayer::kSwapSeconds);
    EXPECT_EQ(currentPage(), page);
}

TEST_F(FriendsLayerTest, APageThatLeftHearsNoMoreLists) {
    scriptFriends({{61}});
    // The reference keeps the page alive after the swap, so it can still be questioned once it has
    // left the stage.
    lumen::RefPtr<FriendsLayer> page = openFriends();
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->get_table_list()->count(), 1u);
    FriendsTabs::goHome();
    advance(GameLayer::kSwapSeconds);
    waitForReplies();
    ASSERT_NE(currentPage(), page.get());
    // The shared list is emptied before the notification: a page still listening would drop from 1
    // friend to 0.
    FriendsLogic::share()->set_relation_friends_list(lumen::Array::create());
    lumen::Engine::current()->notifications().post(QUERY_RELATION_FRIENDS_LIST_NOTIFICATION);
    EXPECT_EQ(page->get_table_list()->count(), 1u);
    // With no delegate left, a timeline that ends later can't call back into the page.
    EXPECT_EQ(page->getAnimationManager()->delegate(), nullptr);
}
