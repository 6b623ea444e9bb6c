// The client's friends and mail logic against the bundled server's social
// rules over loopback: every reply the logic reads comes in the shape it
// reads, with a second player on the same server.
#include <string>

#include "GameData/CoreData.h"
#include "Logic/FriendsLogic.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "PoCpp/mail_pObject.h"
#include "PoCpp/other_role_pObject.h"
#include "PoCpp/relation_friend_pObject.h"
#include "PoCpp/relation_friend_request_pObject.h"
#include "PoCpp/role_pObject.h"
#include "engine/base/Array.h"
#include "server/OtherRole.h"
#include "server/rules/social/SocialRulesTest.h"
#include "support/PlayerTest.h"

namespace {

using social::params;

// Runs the client's own FriendsLogic against the server while other players act through OtherRole
// connections. What they do reaches the logic only when it queries, so a step by Ann is followed
// by a query before the client's lists are checked.
class FriendsLogicOnTheRulesTest : public PlayerTest {
protected:
    // Sends with `send` and pumps until `name` is posted; the post's object.
    lumen::Ref* await(const char* name, const std::function<void()>& send) {
        // `posted` holds a reference to the object, which keeps the returned plain pointer valid
        // until the next await() replaces it. Finish with the result of one call before making
        // another.
        posted = awaitPost(name, send);
        return posted.get();
    }
    int myId() { return CoreData::shareCoreData()->get_my_role_info()->get_account_id(); }
    role_pObject* role() { return CoreData::shareCoreData()->get_my_role_info(); }

    lumen::RefPtr<lumen::Ref> posted;
};

}  // namespace

// One long scenario whose parts build on each other: the gifts need the friendship made from the
// request, the recommendation counts on Ann being a friend already, and the mail read at the end
// is sent at the start.
TEST_F(FriendsLogicOnTheRulesTest, RequestsFriendsGiftsATeamAndMailReadAsTheLogicReadsThem) {
    FriendsLogic* logic = FriendsLogic::share();
    OtherRole ann(server(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    // The client's logic takes account ids as int, so the server's wider id is narrowed once here.
    const int annId = static_cast<int>(ann.id());
    ASSERT_EQ(ann.action(social::kAddRelation, params(1, myId()))["ret"], 0);
    ASSERT_EQ(ann.action(social::kSendMail, social::mail(myId(), "Hi", "Hello there"))["ret"], 0);

    await(QUERY_RELATION_REQUEST_NOTIFICATION, [logic] { logic->query_relation_request_count(); });
    EXPECT_EQ(logic->get_relation_request_count(), 1);
    await(QUERY_REQUEST_LIST_NOTIFICATION, [logic] { logic->query_relation_request_list(); });
    // The count is asserted before the first element is fetched, so an empty list ends the test
    // and is not indexed.
    ASSERT_EQ(logic->get_request_list()->count(), 1u);
    auto* request = logic->get_request_list()->at<relation_friend_request_pObject>(0);
    EXPECT_EQ(request->get_request_account_id(), annId);
    EXPECT_EQ(request->get_request_name(), "Ann");
    EXPECT_EQ(request->get_request_level(), 1);

    // Agreeing ends in the request-list notification, by which time the answered request is gone
    // from the logic's list. The friends list is not read until its own query has been answered.
    await(QUERY_REQUEST_LIST_NOTIFICATION, [logic, annId] { logic->action_answer_friend_request_agree(annId); });
    EXPECT_EQ(logic->get_request_list()->count(), 0u);
    await(QUERY_RELATION_FRIENDS_LIST_NOTIFICATION, [logic] { logic->query_friends(); });
    ASSERT_EQ(logic->get_relation_friends_list()->count(), 1u);
    auto* annAsFriend = logic->get_relation_friends_list()->at<relation_friend_pObject>(0);
    EXPECT_EQ(annAsFriend->get_friend_id(), annId);
    EXPECT_EQ(annAsFriend->get_friend_name(), "Ann");
    // The friend's capacity is compared with key "18" of Ann's role as she sees it herself, so no
    // figure is fixed in the test.
    EXPECT_EQ(annAsFriend->get_friend_f_capacity(), ann.role()["18"].asInt());

    // The gifts: the change sets reach the role the client holds.
    const int points = role()->get_relation_point();
    await(QUERY_RELATION_FRIENDS_LIST_NOTIFICATION, [logic, annId] { logic->action_give_friend_acivity(annId); });
    // The giver earns 5 points, and they show on the client's role with no separate role query.
    EXPECT_EQ(role()->get_relation_point(), points + 5);
    ASSERT_EQ(ann.action(social::kGive, params(myId()))["ret"], 0);
    // Ann's gift is made over her own connection. The client learns of it by asking for its
    // friends again, which also fills the list of gifts to collect.
    await(QUERY_RELATION_FRIENDS_LIST_NOTIFICATION, [logic] { logic->query_friends(); });
    EXPECT_EQ(logic->get_acivity_list()->count(), 1u);  // given today by the server's clock, which is the client's
    const int activity = role()->get_activity();
    await(QUERY_ACIVITY_NOTIFICATION, [logic, annId] { logic->action_get_avicity(annId); });
    // Collecting adds 5 activity to the client's role and takes the gift off the list, so the list
    // holds just what can still be collected.
    EXPECT_EQ(role()->get_activity(), activity + 5);
    EXPECT_EQ(logic->get_acivity_list()->count(), 0u);

    // The card list arrives as the notification's object and not through a getter. The cast gives
    // null for another type, which the assertion catches before use.
    auto* cards = dynamic_cast<lumen::Array*>(
        await(QUERY_OTHER_TEAM_CARD_LIST_NOTIFICATION, [logic, annId] { logic->query_other_role_card_list(annId); }));
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 1u);
    EXPECT_EQ(cards->at<card_pObject>(0)->get_card_type(), startingCardType());

    // Recommendations and the search fill one list.
    OtherRole bob(server(), "bob", "Bob");
    await(QUERY_RECOMMEND_FRIEND_NOTIFICATION, [logic] { logic->query_recommend_add_friend(); });
    ASSERT_EQ(logic->get_recommend_friend_list()->count(), 1u);
    EXPECT_EQ(logic->get_recommend_friend_list()->at<other_role_pObject>(0)->get_name(), "Bob");
    EXPECT_EQ(logic->get_recommend_friend_list()->at<other_role_pObject>(0)->get_id(), static_cast<int>(bob.id()));
    // "nn" occurs inside "Ann", so part of a name is enough, and the search shows a friend that
    // recommendations omit. The count of 1 shows that the result replaced Bob and was not added
    // after him.
    await(QUERY_RECOMMEND_FRIEND_NOTIFICATION, [logic] { logic->query_relation_role_by_name("nn"); });
    ASSERT_EQ(logic->get_recommend_friend_list()->count(), 1u);
    EXPECT_EQ(logic->get_recommend_friend_list()->at<other_role_pObject>(0)->get_name(), "Ann");

    // The mail box.
    await(QUERY_MAIL_LIST_NOTIFICATION, [logic] { logic->query_mail_list(1, 0); });
    ASSERT_EQ(logic->get_mail_list()->count(), 1u);
    EXPECT_EQ(logic->get_curr_mail_page(), 1);
    EXPECT_EQ(logic->get_mail_page_count(), 1);
    auto* entry = logic->get_mail_list()->at<mail_list_request_pObject>(0);
    EXPECT_EQ(entry->get_title(), "Hi");
    EXPECT_EQ(entry->get_sender_name(), "Ann");
    EXPECT_EQ(entry->get_type(), 2);
    // The id is copied out of the entry, since both the reading and the later deletion need it and
    // the list may be refilled in between.
    const int mailId = entry->get_id();
    auto* mail = dynamic_cast<mail_pObject*>(
        await(QUERY_MAIL_INFO_NOTIFICATION, [logic, mailId] { logic->query_mail_info(mailId); }));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->get_sender_id(), annId);
    EXPECT_EQ(mail->get_content(), "Hello there");
    await(ACTION_SEND_MAIL_NOTIFICATION, [logic, annId] { logic->action_send_mail(annId, "Re: Hi", "Hello!"); });
    // The reply is checked in Ann's own mail box, so it was delivered and not merely reported as
    // sent.
    EXPECT_EQ(ann.query(social::kMailList, params(1, 0))["mail_list"][0]["t"], "Re: Hi");
    await(ACTION_DELETE_MAIL_NOTIFICATION, [logic, mailId] { logic->action_delete_mail(mailId); });
    EXPECT_EQ(logic->get_mail_list()->count(), 0u);
    // Gifts, mail and the deletion leave the friendship standing, seen here from Ann's side.
    EXPECT_EQ(social::records(ann.query(social::kFriends), "game_relation_friend").size(), 1u);
}
