// The friends offered for an instance battle, between roles on one rules
// server over loopback: only friends, each with its team cards and the
// captain marked, nested as the client reads the list.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/rules/social/SocialRulesTest.h"

using namespace gameserver;
using namespace social;

namespace {

constexpr int kInviteList = kinds::query("query_battle_copy_invide_card_in_team");

// The roles of the reply, by id.
std::map<int64_t, Json::Value> shownRoles(const Json::Value& reply) {
    std::map<int64_t, Json::Value> roles;
    for (const Json::Value& element : reply["list"]["invide_card_list"])
        roles[element["role"]["0"].asInt64()] = element["role"];
    return roles;
}

// A role's shown cards by card id.
std::map<int, Json::Value> shownCards(const Json::Value& role) {
    std::map<int, Json::Value> cards;
    for (const Json::Value& element : role["4"]) cards[element["card"]["2"].asInt()] = element["card"];
    return cards;
}

class InviteRulesTest : public SocialRulesTest {};

}  // namespace

TEST_F(InviteRulesTest, WithoutFriendsTheListIsEmptyEvenWithRequestsAndOtherRoles) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    ASSERT_EQ(ann->action(kAddRelation, params(kFriendRelation, me))["ret"], 0);  // asked, not agreed
    EXPECT_EQ(server.query(kInviteList), parsed(R"({"ret":0,"list":{"invide_card_list":[]}})"));
    // Bob's friendship with Ann is not the player's.
    ASSERT_EQ(bob->action(kAddRelation, params(kFriendRelation, ann->id()))["ret"], 0);
    ASSERT_EQ(ann->action(kAnswer, params(kAgree, bob->id()))["ret"], 0);
    EXPECT_EQ(shownRoles(server.query(kInviteList)).size(), 0u);
    EXPECT_EQ(shownRoles(ann->query(kInviteList)).count(bob->id()), 1u);
}

TEST_F(InviteRulesTest, EachFriendShowsItsTeamCardsWithTheCaptainMarked) {
    auto ann = join("Ann");
    auto bob = join("Bob");
    int member = 0, guard = 0, benched = 0;
    edit("ticket-Ann", [&](RoleEdit& e) {
        e.state().role.set(keys::role::kLevel, 12);
        member = seeds::card(e, 10013, 7, keys::card::kMember);
        guard = seeds::card(e, 10023, 0, keys::card::kGuard);
        benched = seeds::card(e, 10033);
    });
    befriend(*ann);
    befriend(*bob);

    const Json::Value reply = server.query(kInviteList);
    EXPECT_EQ(reply["ret"], 0);
    const std::map<int64_t, Json::Value> roles = shownRoles(reply);
    ASSERT_EQ(roles.size(), 2u);
    ASSERT_EQ(roles.count(ann->id()), 1u);
    ASSERT_EQ(roles.count(bob->id()), 1u);
    const Json::Value& shown = roles.at(ann->id());
    EXPECT_EQ(shown["1"], "Ann");
    EXPECT_EQ(shown["2"], 12);
    EXPECT_EQ(shown["3"], ann->role()["18"]);
    EXPECT_EQ(shown["6"], 0);

    // The new role's first card leads its team; the benched card stays out.
    const std::map<int, Json::Value> cards = shownCards(shown);
    EXPECT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards.count(benched), 0u);
    const struct {
        const char* what;
        int id;
        int captain;
    } cases[] = {{"captain", 1, 1}, {"member", member, 0}, {"guard", guard, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(cards.count(c.id), 1u);
        EXPECT_EQ(cards.at(c.id)["3"], c.captain);
    }
    // Type, level and fight value as the friend's own team shows them.
    for (const Json::Value& card : records(server.query(kTeam, params(ann->id())), "game_card")) {
        SCOPED_TRACE(card["0"].asInt());
        const Json::Value& offered = cards.at(card["0"].asInt());
        EXPECT_EQ(offered["0"], card["2"]);
        EXPECT_EQ(offered["1"], card["4"]);
        EXPECT_EQ(offered["4"], card["25"]);
    }
    EXPECT_EQ(cards.at(member)["0"], 10013);
    EXPECT_EQ(cards.at(member)["1"], 7);
    EXPECT_EQ(shownCards(roles.at(bob->id())).size(), 1u);  // Bob's captain alone
}

TEST_F(InviteRulesTest, AFormerFriendIsNoLongerOffered) {
    auto ann = join("Ann");
    befriend(*ann);
    ASSERT_EQ(shownRoles(server.query(kInviteList)).size(), 1u);
    ASSERT_EQ(server.action(kDeleteRelation, params(kFriendRelation, ann->id()))["ret"], 0);
    EXPECT_EQ(shownRoles(server.query(kInviteList)).size(), 0u);
    EXPECT_EQ(shownRoles(ann->query(kInviteList)).size(), 0u);
}
