// The recommendations, requests and gifts pages over scripted replies:
// what each asks for on entering, the table hidden until a timeline ends,
// the gifts waiting today, the rows' buttons with the ids they send, the
// search box over its place sending its text as it stands, and the tabs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsAcivityCell.h"
#include "GameScene/CenterLayer/FriendsAcivityLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/FriendsRecommendCell.h"
#include "GameScene/CenterLayer/FriendsRecommendLayer.h"
#include "GameScene/CenterLayer/FriendsRequestCell.h"
#include "GameScene/CenterLayer/FriendsRequestLayer.h"
#include "GameScene/CenterLayer/FriendsTabs.h"
#include "engine/ui/EditBox.h"
#include "support/FriendsScreenTest.h"

namespace {

// A list reply of the records, each under `member`.
Json::Value listOf(const char* member, const std::vector<Json::Value>& records) {
    Json::Value reply;
    reply["ret"] = 0;
    // Set to an array outright, so that no records still give an empty list and not a missing one.
    reply["list"] = Json::arrayValue;
    // append returns the new element, and naming a member turns that null value into an object.
    // Two roles a and b give "list": [{"role": a}, {"role": b}].
    for (const Json::Value& record : records) reply["list"].append(Json::Value())[member] = record;
    return reply;
}

Json::Value roleRecord(int id) {
    // All fields follow from the id, so a test can work out the labels: role 82 is named R82, has
    // level 82 % 50 = 32 and fight 82 * 7 = 574.
    Json::Value role;
    role["0"] = id;
    role["1"] = "R" + std::to_string(id);
    role["2"] = id % 50;
    role["3"] = id * 7;
    return role;
}

Json::Value requestRecord(int requester) {
    // Requester 62 gives own id 1062, name Q62, level 12 and fight 186. The two ids lie 1000
    // apart, so a button that sends the wrong one is noticed.
    Json::Value request;
    request["0"] = requester + 1000;  // the request's own id
    request["2"] = requester;
    request["3"] = "Q" + std::to_string(requester);
    request["4"] = requester % 50;
    request["5"] = requester * 3;
    return request;
}

// A page built from its file, which bears its class's name.
template <class Page>
lumen::Layer* make(const std::string& name) {
    // Returned as a plain Layer, so that the makers of different pages share one function pointer
    // type in the case tables.
    return Page::createCCBNodeAndAnmitionmanage(name, name);
}

}  // namespace

// Scripts the lists the pages ask for and reads their rows back by id. The cells keep different
// records (friends, roles, requests) behind a getter of one name, so the row helpers take the id
// getter as a pointer to member and work for all three pages. Scripting comes before the opening
// or the press that sends the query.
class FriendsPagesTest : public FriendsScreenTest {
protected:
    // Recommendations and search results have the same reply shape, so the kind alone tells which
    // query gets the answer.
    void scriptRecommend(uint32_t kind, const std::vector<int>& ids) {
        std::vector<Json::Value> roles;
        for (int id : ids) roles.push_back(roleRecord(id));
        script(gameserver::kQuery, kind, listOf("role", roles));
    }
    void scriptRequests(const std::vector<int>& requesters) {
        std::vector<Json::Value> requests;
        for (int id : requesters) requests.push_back(requestRecord(id));
        script(gameserver::kQuery, kRequestList, listOf("game_relation_friend_request", requests));
    }
    // The ids the page's rows show, row 0 first.
    template <class Row, class Page, class Id>
    static std::vector<int> rowIds(Page* page, Id id) {
        std::vector<int> ids;
        // A missing row, or one without a record, gives -1 in its place. It then shows up in the
        // comparison instead of silently shortening the list.
        for (Row* row : rows<Row>(page))
            ids.push_back(
                row != nullptr && row->get_other_role_object() != nullptr ? (row->get_other_role_object()->*id)() : -1);
        return ids;
    }
    template <class Row, class Page, class Id>
    static Row* rowOf(Page* page, Id id, int value) {
        // Finds the row by its record's id, not by its index, since rows move up when one before
        // them goes. The first match wins.
        for (Row* row : rows<Row>(page))
            if (row != nullptr && row->get_other_role_object() != nullptr &&
                (row->get_other_role_object()->*id)() == value)
                return row;
        // Null means that no row shows this id, which tests also use to prove that an answered
        // request is gone.
        return nullptr;
    }
};

TEST_F(FriendsPagesTest, EachPageAsksForItsListOnEnteringAndShowsItsTableOnceATimelineEnds) {
    struct Case {
        const char* file;
        lumen::Layer* (*make)(const std::string&);
        std::vector<int> asked;
    };
    const Case kCases[] = {
        {"FriendsRecommendLayer", &make<FriendsRecommendLayer>, {kRecommend}},
        {"FriendsRequestLayer", &make<FriendsRequestLayer>, {kRequestList}},
        // The gifts come from the friend list already held.
        {"FriendsAcivityLayer", &make<FriendsAcivityLayer>, {}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // The kinds sent add up over the cases. What was sent before this page is cut off below,
        // so the gifts page can be held to having asked for nothing.
        const std::vector<int> before = friendKindsSent();
        lumen::Layer* page = c.make(c.file);
        ASSERT_NE(page, nullptr);
        GameLayer::shareScene()->replayerLayerForNoAnimition(page, FriendsTabs::kTabZ);
        auto* table = findFirst<lumen::TableView>(page);
        ASSERT_NE(table, nullptr);
        // The table is there from the start but hidden; it is looked at again after
        // finishTimelines.
        EXPECT_FALSE(table->visible());

        // The requests are read before finishTimelines is called, so asking for the list is shown
        // not to wait for that call.
        ASSERT_TRUE(settle());
        std::vector<int> asked = friendKindsSent();
        asked.erase(asked.begin(), asked.begin() + static_cast<long>(before.size()));
        EXPECT_EQ(asked, c.asked);

        finishTimelines(page);
        stepFrames(1);
        lumen::Node* place = findMember(page, "table_node");
        ASSERT_NE(place, nullptr);
        EXPECT_TRUE(table->visible());
        EXPECT_EQ(table->anchor(), place->anchor());
        // Compared in world coordinates, because the table and its place need not have the same
        // parent.
        EXPECT_EQ(table->parent()->toWorld(table->position()), place->parent()->toWorld(place->position()));
        EXPECT_EQ(table->contentSize(), place->contentSize());
    }
}

TEST_F(FriendsPagesTest, TheGiftsAreThoseGivenTodayAndNotYetCollectedToday) {
    const int now = static_cast<int>(kStartEpoch);
    // The fields are the friend's id, the player's last gift to the friend, the friend's last gift
    // to the player and the last time the player collected.
    scriptFriends({
        {71, 0, now - 60, 0},              // gave today: waiting
        {72, 0, now - 60, now - 30},       // gave and collected today
        {73, 0, now - kOneDay, 0},         // gave yesterday
        {74, 0, now - 60, now - kOneDay},  // gave today, collected yesterday: waiting
    });
    FriendsLayer* friends = openPage<FriendsLayer>(&FriendsTabs::openFriends);
    ASSERT_NE(friends, nullptr);
    // All four friends must be held before the gifts page opens, as it picks its rows from this
    // list without a request of its own.
    ASSERT_EQ(friends->get_table_list()->count(), 4u);
    ASSERT_TRUE(press(friends, "on_get_activity_click"));
    // The press has already opened the page, so the opener handed over here does nothing and
    // openPage just delivers the current page.
    auto* page = openPage<FriendsAcivityLayer>([] {});
    ASSERT_NE(page, nullptr);
    const auto id = &relation_friend_pObject::get_friend_id;
    // 72 drops out as collected today and 73 as given yesterday; 74 stays because yesterday's
    // collection doesn't count against today's gift. The parentheses round the vector keep the
    // comma in its braces from splitting the macro's arguments.
    EXPECT_EQ((rowIds<FriendsAcivityCell>(page, id)), (std::vector<int>{71, 74}));
    EXPECT_EQ(textOf(rows<FriendsAcivityCell>(page)[1], "name_ttf"), "F74");

    FriendsAcivityCell* row = rowOf<FriendsAcivityCell>(page, id, 74);
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(press(row, "on_acivity_click"));
    waitForReplies();
    EXPECT_EQ(lastParams(gameserver::kAction, kCollectGift)["id"].asInt(), 74);
    // Collected: the list is worked out again without that friend.
    EXPECT_EQ((rowIds<FriendsAcivityCell>(page, id)), (std::vector<int>{71}));
    // The page's own gift button does nothing.
    const size_t sent = server_.requests().size();
    // The press itself must go through, so the handler exists; the unchanged total over all kinds
    // of request then shows that it sends nothing.
    ASSERT_TRUE(press(page, "on_acivity_click"));
    EXPECT_EQ(server_.requests().size(), sent);
}

TEST_F(FriendsPagesTest, ARequestIsAgreedToOrRejectedByTheRequestersAccount) {
    scriptRequests({61, 62, 63});
    auto* page = openPage<FriendsRequestLayer>(&FriendsTabs::openRequests);
    ASSERT_NE(page, nullptr);
    const auto requester = &relation_friend_request_pObject::get_request_account_id;
    ASSERT_EQ((rowIds<FriendsRequestCell>(page, requester)), (std::vector<int>{61, 62, 63}));
    EXPECT_EQ(textOf(rows<FriendsRequestCell>(page)[1], "name_ttf"), "Q62");
    // Worked out by requestRecord: 62 % 50 = 12, and the fight is 62 * 3 = 186.
    EXPECT_EQ(textOf(rows<FriendsRequestCell>(page)[1], "level_ttf"), "12");
    EXPECT_EQ(textOf(rows<FriendsRequestCell>(page)[1], "fight_ttf"), "186");
    struct Case {
        const char* handler;
        int requester;
        int answer;  // 1 agree, 2 reject
    };
    // The cases build on each other: agreeing to 62 leaves 61 and 63, rejecting 63 leaves 61.
    for (const Case& c : {Case{"on_agree_click", 62, 1}, Case{"on_reject_click", 63, 2}}) {
        SCOPED_TRACE(c.handler);
        FriendsRequestCell* row = rowOf<FriendsRequestCell>(page, requester, c.requester);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(press(row, c.handler));
        waitForReplies();
        const Json::Value sent = lastParams(gameserver::kAction, kAnswerRequest);
        // The answer goes in id and the account in id2, so 62 is expected there and not the
        // request's own 1062.
        EXPECT_EQ(sent["id"].asInt(), c.answer);
        EXPECT_EQ(sent["id2"].asInt(), c.requester);
        // An answered request leaves the rows after the reply, whichever answer was given.
        EXPECT_EQ(rowOf<FriendsRequestCell>(page, requester, c.requester), nullptr);
    }
    EXPECT_EQ((rowIds<FriendsRequestCell>(page, requester)), (std::vector<int>{61}));
}

TEST_F(FriendsPagesTest, AnInvitationGoesToTheOtherRolesId) {
    scriptRecommend(kRecommend, {81, 82});
    auto* page = openPage<FriendsRecommendLayer>(&FriendsTabs::openRecommend);
    ASSERT_NE(page, nullptr);
    const auto id = &other_role_pObject::get_id;
    ASSERT_EQ((rowIds<FriendsRecommendCell>(page, id)), (std::vector<int>{81, 82}));
    EXPECT_EQ(textOf(rows<FriendsRecommendCell>(page)[1], "name_ttf"), "R82");
    EXPECT_EQ(textOf(rows<FriendsRecommendCell>(page)[1], "level_ttf"), "32");
    EXPECT_EQ(textOf(rows<FriendsRecommendCell>(page)[1], "fight_ttf"), "574");
    ASSERT_TRUE(press(rowOf<FriendsRecommendCell>(page, id, 82), "on_invite_click"));
    waitForReplies();
    const Json::Value sent = lastParams(gameserver::kAction, kAddRelation);
    // The same layout as when a friend is removed: 1 in id, the other role in id2.
    EXPECT_EQ(sent["id"].asInt(), 1);
    EXPECT_EQ(sent["id2"].asInt(), 82);

    // More recommendations replace the list.
    scriptRecommend(kRecommend, {83});
    ASSERT_TRUE(press(page, "on_query_more_click"));
    waitForReplies();
    // One query from opening the page and one from the press.
    EXPECT_EQ(paramsOf(gameserver::kQuery, kRecommend).size(), 2u);
    // 83 alone, not 81, 82 and 83: the new list takes the place of the old one.
    EXPECT_EQ((rowIds<FriendsRecommendCell>(page, id)), (std::vector<int>{83}));
}

TEST_F(FriendsPagesTest, TheSearchSendsTheBoxsTextAsItStandsAndShowsWhatItFound) {
    auto* page = openPage<FriendsRecommendLayer>(&FriendsTabs::openRecommend);
    ASSERT_NE(page, nullptr);
    lumen::EditBox* box = page->searchBox();
    ASSERT_NE(box, nullptr);
    const auto id = &other_role_pObject::get_id;
    struct Case {
        const char* typed;
        std::vector<int> found;
    };
    // Spaces, wildcards of a pattern and an empty box all go unchanged.
    for (const Case& c : {Case{" An%_ ", {91, 92}}, Case{"", {}}, Case{"Bo", {93}}}) {
        SCOPED_TRACE(c.typed);
        scriptRecommend(kSearch, c.found);
        // Emptied first, so that text left by the case before can't mix with what is typed now.
        box->setText("");
        editBoxType(box, c.typed);
        ASSERT_TRUE(press(page, "on_search_click"));
        waitForReplies();
        EXPECT_EQ(lastParams(gameserver::kQuery, kSearch)["name"].asString(), c.typed);
        // The second case finds nobody, so rows 91 and 92 of the first must go, and the third must
        // then show 93 alone.
        EXPECT_EQ((rowIds<FriendsRecommendCell>(page, id)), c.found);
    }
}

TEST_F(FriendsPagesTest, TheSearchBoxLiesOverItsPlaceAndReturnsThereWhenEdited) {
    auto* page = openPage<FriendsRecommendLayer>(&FriendsTabs::openRecommend);
    ASSERT_NE(page, nullptr);
    lumen::EditBox* box = page->searchBox();
    ASSERT_NE(box, nullptr);
    auto* place = dynamic_cast<lumen::Label*>(findMember(page, "input_node"));
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(box->parent(), place->parent());
    // The place is a label, and the box takes the size fixed for it, not the extent of its text.
    EXPECT_EQ(box->contentSize(), place->fixedSize());
    EXPECT_EQ(box->anchor(), place->anchor());
    EXPECT_EQ(box->position(), place->position());
    EXPECT_FALSE(box->ignoresAnchorForPosition());
    ASSERT_NE(box->background(), nullptr);
    EXPECT_EQ(box->maxLength(), 0u);
    // As the box's delegate the page hears editing begin and end, which the loop below relies on.
    EXPECT_EQ(box->delegate(), page);
    for (bool begin : {true, false}) {
        SCOPED_TRACE(begin ? "begin" : "end");
        // Moved away first, so that the box is back in place because of the edit call and not
        // because it was still there.
        box->setPosition(lumen::Point(1, 1));
        if (begin)
            box->beginEdit();
        else
            box->endEdit();
        EXPECT_EQ(box->position(), place->position());
    }
}

TEST_F(FriendsPagesTest, EachTabOfAPageOpensItsPageAtItsDepth) {
    struct Case {
        void (*open)();
        const char* handler;
        const char* page;
        int z;
    };
    // The tabs lead to the sister pages at kTabZ, while going back from any of the three leads to
    // the friend list at kListZ.
    const Case kCases[] = {
        {&FriendsTabs::openRecommend, "on_register_friends_click", "FriendsRequestLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openRecommend, "on_get_activity_click", "FriendsAcivityLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openRecommend, "on_back_click", "FriendsLayer", FriendsTabs::kListZ},
        {&FriendsTabs::openRequests, "on_recommend_firends_click", "FriendsRecommendLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openRequests, "on_get_activity_click", "FriendsAcivityLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openRequests, "on_back_click", "FriendsLayer", FriendsTabs::kListZ},
        {&FriendsTabs::openActivity, "on_recommend_firends_click", "FriendsRecommendLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openActivity, "on_register_friends_click", "FriendsRequestLayer", FriendsTabs::kTabZ},
        {&FriendsTabs::openActivity, "on_back_click", "FriendsLayer", FriendsTabs::kListZ},
    };
    for (const Case& c : kCases) {
        // Opened as a plain Layer, since the page's class changes with the case.
        auto* page = openPage<lumen::Layer>(c.open);
        ASSERT_NE(page, nullptr);
        // Set after opening because it takes its text from the page: the handler names recur, so
        // the page's kind tells the cases apart.
        SCOPED_TRACE(page->kindName());
        expectTabOpens(page, c.handler, c.page, c.z);
    }
}

TEST_F(FriendsPagesTest, APageThatLeftHearsNoMoreOfItsList) {
    struct Case {
        const char* file;
        lumen::Layer* (*make)(const std::string&);
        const char* notification;
    };
    const Case kCases[] = {
        {"FriendsRecommendLayer", &make<FriendsRecommendLayer>, FriendsRecommendLayer::kObserved},
        {"FriendsRequestLayer", &make<FriendsRequestLayer>, FriendsRequestLayer::kObserved},
        {"FriendsAcivityLayer", &make<FriendsAcivityLayer>, FriendsAcivityLayer::kObserved},
    };
    // The three lists FriendsLogic holds: one record each (the friend gave
    // a gift a minute ago), or none.
    const auto hold = [](bool one) {
        FriendsLogic* logic = FriendsLogic::share();
        lumen::Array* friends = lumen::Array::create();
        lumen::Array* roles = lumen::Array::create();
        lumen::Array* requests = lumen::Array::create();
        if (one) {
            // The gift must be from today or the gifts page would leave the friend out and count 0
            // even while listening. A minute before the start is still the same day, as the clock
            // starts at noon.
            friends->append(
                relation_friend_pObject::createFromJson(R"({"2": 9, "3": )" + std::to_string(kStartEpoch - 60) + "}"));
            roles->append(other_role_pObject::createFromJson(R"({"0": 9})"));
            requests->append(relation_friend_request_pObject::createFromJson(R"({"2": 9})"));
        }
        // All three lists are set for whichever page is tested; it takes the one it shows when its
        // notification comes.
        logic->set_relation_friends_list(friends);
        logic->set_recommend_friend_list(roles);
        logic->set_request_list(requests);
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.file);
        // Held by reference, because the page is questioned after another layer has replaced it.
        lumen::RefPtr<lumen::Layer> page = c.make(c.file);
        ASSERT_NE(page, nullptr);
        GameLayer::shareScene()->replayerLayerForNoAnimition(page.get(), FriendsTabs::kTabZ);
        ASSERT_TRUE(settle());
        // The pages share no class of their own here, so the row count is asked through the data
        // source interface they implement.
        auto* source = dynamic_cast<lumen::TableViewDataSource*>(page.get());
        lumen::TableView* table = findFirst<lumen::TableView>(page.get());
        ASSERT_NE(source, nullptr);
        ASSERT_NE(table, nullptr);
        // On the stage the page hears its notification.
        hold(true);
        lumen::Engine::current()->notifications().post(c.notification);
        // Proves that the page does listen while on the stage; without this the unchanged count
        // below would mean nothing.
        EXPECT_EQ(source->numberOfCells(table), 1u);

        // An empty layer takes the page's place, which makes it leave the stage.
        GameLayer::shareScene()->replayerLayerForNoAnimition(lumen::Layer::create());
        ASSERT_TRUE(settle());
        // Now the lists are empty, so a page that still heard the post would go from 1 row to 0.
        hold(false);
        lumen::Engine::current()->notifications().post(c.notification);
        EXPECT_EQ(source->numberOfCells(table), 1u);
        auto* owner = dynamic_cast<lumen::LayoutOwner*>(page.get());
        ASSERT_NE(owner, nullptr);
        EXPECT_EQ(owner->ownTimelines()->delegate(), nullptr);
    }
}
