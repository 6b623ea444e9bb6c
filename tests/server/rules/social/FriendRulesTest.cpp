// Friend requests, their answers, the lists, recommendations, the search
// by name and a friend's team, between roles on one rules server over
// loopback.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/rules/social/SocialRulesTest.h"

using namespace gameserver;
using namespace social;

namespace {

// The names of the roles an other-role list reply shows.
std::set<std::string> names(const Json::Value& data) {
    // Being a set, the result ignores the order of the reply and merges equal names, so these
    // comparisons say which roles are shown and not in what sequence.
    std::set<std::string> shown;
    for (const Json::Value& role : records(data, "role")) shown.insert(role["1"].asString());
    return shown;
}

class FriendRulesTest : public SocialRulesTest {};

}  // namespace

// Follows one request from asking to friendship. Ann's level is 7 when she asks and 9 after the
// agreement, which tells a value read on each query from one copied into the record.
TEST_F(FriendRulesTest, ARequestAgreedMakesBothFriendsWithTheirNamesAndLevelsReadLive) {
    auto ann = join("Ann");
    // Ann's ticket is "ticket-" followed by her name, and edits to her stored role go by that
    // ticket and not by the OtherRole object.
    edit("ticket-Ann", [](RoleEdit& e) { e.state().role.set(keys::role::kLevel, 7); });
    ASSERT_EQ(ann->action(kAddRelation, params(kFriendRelation, me)), parsed(R"({"ret":0})"));

    EXPECT_EQ(server.query(kRequestCount), parsed(R"({"ret":0,"count":1})"));
    EXPECT_EQ(ann->query(kRequestCount)["count"], 0);  // kept on the role asked
    const Json::Value requests = records(server.query(kRequests), "game_relation_friend_request");
    ASSERT_EQ(requests.size(), 1u);
    // Key "1" is the role that was asked and "2" the one asking. Answers are sent with the asker's
    // id, as the agreement below does.
    EXPECT_EQ(requests[0]["1"], Json::Int64(me));
    EXPECT_EQ(requests[0]["2"], Json::Int64(ann->id()));
    EXPECT_EQ(requests[0]["3"], "Ann");
    EXPECT_EQ(requests[0]["4"], 7);
    EXPECT_EQ(requests[0]["5"], ann->role()["18"]);
    EXPECT_EQ(requests[0]["6"], Json::Int64(server.now()));

    // The answer names the asker, not a request id. Agreeing also uses the request up, so the
    // count falls from 1 to 0.
    const Json::Value answer = server.action(kAnswer, params(kAgree, ann->id()));
    EXPECT_EQ(answer["ret"], 0);
    EXPECT_EQ(server.query(kRequestCount)["count"], 0);

    // The level read now, not at the request.
    edit("ticket-Ann", [](RoleEdit& e) { e.state().role.set(keys::role::kLevel, 9); });
    // One agreement leaves a record on both roles. In each, "1" is the owner and "2" the friend,
    // so the ids are swapped between the two lists, and name, level and key "8" describe the other
    // side.
    const Json::Value mine = records(server.query(kFriends), "game_relation_friend");
    const Json::Value hers = records(ann->query(kFriends), "game_relation_friend");
    ASSERT_EQ(mine.size(), 1u);
    ASSERT_EQ(hers.size(), 1u);
    EXPECT_EQ(mine[0]["1"], Json::Int64(me));
    EXPECT_EQ(mine[0]["2"], Json::Int64(ann->id()));
    EXPECT_EQ(mine[0]["6"], "Ann");
    EXPECT_EQ(mine[0]["7"], 9);
    EXPECT_EQ(mine[0]["8"], ann->role()["18"]);
    EXPECT_EQ(hers[0]["2"], Json::Int64(me));
    EXPECT_EQ(hers[0]["6"], "Hero");
    // Ann's record of the player gets its level from the player's role in the same way, so both
    // directions are covered.
    EXPECT_EQ(hers[0]["7"], server.role()["3"]);
    for (const char* date : {"3", "4", "5"}) EXPECT_EQ(mine[0][date], 0) << date;  // no gift yet
}

// Bob is already a friend and Ann has a request waiting before the snapshot is taken, so the last
// two rows meet those states and the view must still be the same at the end.
TEST_F(FriendRulesTest, RequestsThatCannotBeAskedAreRefusedAndChangeNothing) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    befriend(*bob);
    ASSERT_EQ(ann->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    const Json::Value before = view(server);
    // The askers are plain pointers into `ann` and `bob`, which are declared earlier and so
    // outlive the table.
    const struct {
        const char* what;
        OtherRole* asker;
        Json::Value params;
        int ret;
    } cases[] = {
        {"itself", ann.get(), params(kFriendRelation, ann->id()), kRetParamError},
        {"an unknown role", ann.get(), params(kFriendRelation, 999999), kRetNoAccount},
        {"an enemy", ann.get(), params(2, me), kRetParamError},
        {"no role named", ann.get(), parsed(R"({"id":1})"), kRetParamError},
        {"asked already", ann.get(), params(kFriendRelation, me), kRetConditions},
        {"friends already", bob.get(), params(kFriendRelation, me), kRetConditions},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Matches the complete reply, which leaves no room for a change set beside the refusal
        // code.
        EXPECT_EQ(c.asker->action(kAddRelation, c.params), parsed("{\"ret\":" + std::to_string(c.ret) + "}"));
    }
    // The player asking the one that asked it answers that request instead.
    EXPECT_EQ(server.action(kAddRelation, params(kFriendRelation, ann->id()))["ret"], kRetConditions);
    EXPECT_EQ(view(server), before);
    // The player's attempt to ask Ann back was refused, so it left no request on her side.
    EXPECT_EQ(ann->query(kRequestCount)["count"], 0);
}

// The loop fills up one side at a time, first the player's and then Ann's, and expects the same
// code for both.
TEST_F(FriendRulesTest, AFullListOnEitherSideRefusesTheAgreementAndKeepsTheRequest) {
    auto ann = join("Ann");
    ASSERT_EQ(ann->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    for (const char* ticket : {"player-1", "ticket-Ann"}) {
        SCOPED_TRACE(ticket);
        // A limit of 0 makes the list full without needing friends to fill it.
        edit(ticket, [](RoleEdit& e) { e.state().detail.set(keys::detail::kMaxFriends, 0); });
        const Json::Value before = view(server);
        EXPECT_EQ(server.action(kAnswer, params(kAgree, ann->id())), parsed(R"({"ret":100025})"));
        EXPECT_EQ(view(server), before);
        // The request must outlive the refusal: the same one is answered again on the next pass
        // and finally agreed to after the loop.
        EXPECT_EQ(server.query(kRequestCount)["count"], 1);
        EXPECT_EQ(ann->query(kFriends)["list"].size(), 0u);
        // Leaves this side with room for exactly one friend. That lifts the refusal before the
        // other side is tried, and sets up the later case of a list filled by a real friend.
        edit(ticket, [](RoleEdit& e) { e.state().detail.set(keys::detail::kMaxFriends, 1); });
    }
    // Room for one on both sides: the friend fills it.
    EXPECT_EQ(server.action(kAnswer, params(kAgree, ann->id()))["ret"], 0);
    auto bob = join("Bob");
    ASSERT_EQ(bob->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    // Ann now takes up the player's one place. Bob's limit was never lowered, so this refusal
    // comes from the player's side.
    EXPECT_EQ(server.action(kAnswer, params(kAgree, bob->id()))["ret"], kRetFriendsFull);
}

// Two requests are waiting, so that answering Ann's shows whether Bob's is left alone.
TEST_F(FriendRulesTest, ARejectedRequestIsGoneAndAnsweringNoRequestIsRefused) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    ASSERT_EQ(ann->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    ASSERT_EQ(bob->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    // 3 is neither agree nor reject. It is refused without using up the request, or the rejection
    // on the next line would find nothing.
    EXPECT_EQ(server.action(kAnswer, params(3, ann->id()))["ret"], kRetParamError);
    EXPECT_EQ(server.action(kAnswer, params(kReject, ann->id()))["ret"], 0);
    const Json::Value requests = records(server.query(kRequests), "game_relation_friend_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["2"], Json::Int64(bob->id()));  // only Ann's went
    EXPECT_EQ(server.query(kFriends)["list"].size(), 0u);

    const Json::Value before = view(server);
    // Once rejected, a request cannot be answered a second time, not even with the opposite
    // answer.
    for (int answer : {kReject, kAgree}) {
        SCOPED_TRACE(answer);
        EXPECT_EQ(server.action(kAnswer, params(answer, ann->id())), parsed(R"({"ret":100005})"));
    }
    // A request the player sent is no request to it.
    ASSERT_EQ(server.action(kAddRelation, params(kFriendRelation, join("Cid")->id()))["ret"], 0);
    EXPECT_EQ(ann->action(kAnswer, params(kAgree, me))["ret"], kRetNoSuchObject);
    // The request to Cid was sent after the snapshot, so the friends alone are compared here.
    EXPECT_EQ(view(server)["friends"], before["friends"]);
    // Ann may ask again.
    EXPECT_EQ(ann->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
}

// Two friends are made and one is deleted, which shows that both records of that pair go and the
// other pair keeps both of its own.
TEST_F(FriendRulesTest, DeletingAFriendRemovesBothSides) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    befriend(*ann);
    befriend(*bob);
    const Json::Value before = view(server);
    // Kind 3 is no relation at all, a parameter error. Kind 2 is a valid kind with no such record,
    // so it gets a different code.
    EXPECT_EQ(server.action(kDeleteRelation, params(3, ann->id()))["ret"], kRetParamError);
    EXPECT_EQ(server.action(kDeleteRelation, params(2, ann->id()))["ret"], kRetNoSuchObject);  // no enemies yet
    EXPECT_EQ(view(server), before);

    const Json::Value reply = server.action(kDeleteRelation, params(kFriendRelation, ann->id()));
    EXPECT_EQ(reply["ret"], 0);
    const Json::Value mine = records(server.query(kFriends), "game_relation_friend");
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["2"], Json::Int64(bob->id()));
    EXPECT_EQ(ann->query(kFriends)["list"].size(), 0u);
    EXPECT_EQ(bob->query(kFriends)["list"].size(), 1u);
    // With both records gone, a second deletion fails from either end, whichever side made the
    // first one.
    EXPECT_EQ(server.action(kDeleteRelation, params(kFriendRelation, ann->id()))["ret"], kRetNoSuchObject);
    EXPECT_EQ(ann->action(kDeleteRelation, params(kFriendRelation, me))["ret"], kRetNoSuchObject);
    // Parted, they may ask again.
    befriend(*ann);
}

TEST_F(FriendRulesTest, RecommendationsLeaveOutFriendsAndRequestsEitherWayAndShowAtMostTen) {
    auto friendOfMine = join("Friend");
    befriend(*friendOfMine);
    auto askedByMe = join("Asked");
    ASSERT_EQ(server.action(kAddRelation, params(kFriendRelation, askedByMe->id()))["ret"], 0);
    auto askingMe = join("Asking");
    ASSERT_EQ(askingMe->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    auto stranger = join("Stranger");
    edit("ticket-Stranger", [](RoleEdit& e) { e.state().role.set(keys::role::kLevel, 4); });

    // Besides the player there are four roles: a friend, one the player asked, one asking the
    // player, and Stranger. Three are left out, so a single entry remains.
    const Json::Value shown = records(server.query(kRecommend), "role");
    ASSERT_EQ(shown.size(), 1u);
    // Compares the whole entry. toStyledString ends its text with a newline, which is only white
    // space to the JSON parser.
    EXPECT_EQ(shown[0], parsed("{\"0\":" + std::to_string(stranger->id()) +
                               ",\"1\":\"Stranger\",\"2\":4,\"3\":" + stranger->role()["18"].toStyledString() + "}"));
    // What the others see: each leaves out its own relations only.
    EXPECT_EQ(names(stranger->query(kRecommend)), (std::set<std::string>{"Hero", "Friend", "Asked", "Asking"}));
    // Asking misses Hero because of its own request, but sees Friend and Asked, whose ties are
    // with the player and not with it.
    EXPECT_EQ(names(askingMe->query(kRecommend)), (std::set<std::string>{"Friend", "Asked", "Stranger"}));

    std::vector<std::unique_ptr<OtherRole>> more;
    // Ten more roles and Stranger make eleven candidates, one over the limit. The test does not
    // say which of them is left out, only that ten different names come back and none is related
    // to the player.
    for (int k = 0; k < 10; ++k) more.push_back(join("More" + std::to_string(k)));
    const std::set<std::string> ten = names(server.query(kRecommend));
    EXPECT_EQ(ten.size(), 10u);
    EXPECT_EQ(ten.count("Friend") + ten.count("Asked") + ten.count("Asking") + ten.count("Hero"), 0u);
}

// In an SQL LIKE pattern "%" matches any run of characters and "_" any single one. The names come
// in near pairs, so a search that let them act as wildcards would find too much: "a_b" would bring
// in "axb" as well.
TEST_F(FriendRulesTest, TheSearchFindsNamesHoldingTheTextAsItStands) {
    std::vector<std::unique_ptr<OtherRole>> roles;
    for (const char* name : {"100%_sure", "100x sure", "a_b", "axb", "好友小明"}) roles.push_back(join(name));
    const struct {
        const char* text;
        std::set<std::string> found;
    } cases[] = {
        {"%", {"100%_sure"}},
        {"_", {"100%_sure", "a_b"}},
        {"a_b", {"a_b"}},
        {"100", {"100%_sure", "100x sure"}},
        {"小明", {"好友小明"}},
        {"Hero", {}},  // the searching role itself
        {"", {}},
        {"x' OR '1'='1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Json::Value p(Json::objectValue);
        p["name"] = c.text;
        const Json::Value reply = server.query(kSearch, p);
        // Finding no role is an ordinary answer with an empty list, not a refusal.
        EXPECT_EQ(reply["ret"], 0);
        EXPECT_EQ(names(reply), c.found);
    }
    // A name that is not text is refused, not converted to "7".
    EXPECT_EQ(server.query(kSearch, parsed(R"({"name":7})"))["ret"], kRetParamError);
}

// Ann has three cards: the captain she started with, a guard and one without a place in the team.
// The same query is refused before the friendship and answered after it.
TEST_F(FriendRulesTest, AFriendsTeamShowsItsCardsWithATeamMarkToFriendsOnly) {
    auto ann = join("Ann");
    int guard = 0, benched = 0;
    // The new card ids are written through references captured by the lambda, so the edit must be
    // complete before they are read.
    edit("ticket-Ann", [&](RoleEdit& e) {
        guard = seeds::card(e, 10023, 0, keys::card::kGuard);
        benched = seeds::card(e, 10033);
    });
    EXPECT_EQ(server.query(kTeam, params(ann->id())), parsed(R"({"ret":100005})"));
    // A role is not its own friend, so asking for one's own team this way is refused as well.
    EXPECT_EQ(server.query(kTeam, params(me))["ret"], kRetNoSuchObject);
    befriend(*ann);

    const Json::Value cards = records(server.query(kTeam, params(ann->id())), "game_card");
    std::set<int> ids;
    for (const Json::Value& card : cards) {
        ids.insert(card["0"].asInt());
        // Key "6" is the team mark: a nonzero value on each card shown. The benched card is left
        // out entirely and not sent with a zero.
        EXPECT_NE(card["6"], 0);
        EXPECT_EQ(card["1"], Json::Int64(ann->id()));
    }
    // The captain has card id 1. The exact set rules out both a missing team card and an extra
    // one.
    EXPECT_EQ(ids, (std::set<int>{1, guard}));  // the captain and the guard, not the benched card
    EXPECT_EQ(ids.count(benched), 0u);
}

TEST_F(FriendRulesTest, FriendsAndRequestsSurviveARestart) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    befriend(*ann);
    ASSERT_EQ(bob->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);
    // Both views are taken before the restart, one from each side of the friendship, and the
    // player's includes Bob's unanswered request.
    const Json::Value mine = view(server), hers = view(*ann);
    server.restart();
    // A restart ends the connections, so the player has to log in and Ann to reconnect before
    // their views can be read again.
    ASSERT_EQ(server.login("player-1"), 0);
    ASSERT_TRUE(ann->reconnect());
    EXPECT_EQ(view(server), mine);
    EXPECT_EQ(view(*ann), hers);
    // Bob has not reconnected, so this also shows that a stored request can be agreed to while its
    // asker is away.
    EXPECT_EQ(server.action(kAnswer, params(kAgree, bob->id()))["ret"], 0);
}
