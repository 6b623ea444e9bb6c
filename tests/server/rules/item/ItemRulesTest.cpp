// The equipment, item and chip rules of the bundled server, over loopback
// against its store: what each action changes, the change set the client
// applies, and the refusals that leave the role as it was.
#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/store/GameTables.h"
#include "server/store/RoleRecords.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

// These numbers go to server.action as the request kind. The numbers passed to server.query and
// server.list elsewhere, such as 5, 12 or 51, are the kinds of the read requests.
constexpr int kUseItem = 14, kSellItem = 15, kChipCompound = 41, kChipSell = 45;
constexpr int kStrengthen = 47, kLoad = 48, kUnloadAll = 49, kEquipSell = 54, kStrengthenToTop = 55;

// {"name": integer, ...}
Json::Value args(std::initializer_list<std::pair<const char*, int>> members) {
    // Starting from an object rather than a null value makes args({}) send an empty object, so the
    // refusal tested with it is about a missing id.
    Json::Value params(Json::objectValue);
    for (const auto& [name, value] : members) params[name] = value;
    return params;
}

Json::Value idArray(std::initializer_list<int> ids) {
    Json::Value params(Json::objectValue);
    // The array is made before anything is appended, so an empty list still goes out as an array.
    // The selling test relies on that to get kRetBadCount for idArray({}) and kRetParamError for
    // an id_array that is a number.
    params["id_array"] = Json::Value(Json::arrayValue);
    for (int id : ids) params["id_array"].append(id);
    return params;
}

// Comparing as a set leaves the order of a change list open; it also hides an id listed twice. A
// member the reply lacks reads as null and gives an empty set, so the comparison fails instead of
// throwing.
std::set<int> idSet(const Json::Value& ids) {
    std::set<int> set;
    for (const Json::Value& id : ids) set.insert(id.asInt());
    return set;
}

class ItemRulesTest : public ServerThreadTest {
protected:
    // If this assertion fails, GoogleTest skips the test body, so the tests can take a logged-in
    // role with one card for granted.
    void SetUp() override {
        ASSERT_TRUE(server.newRole());
        // The new role owns one card at this point, so the first id of the card list is the
        // captain's.
        captain = server.query(5)["list"][0].asInt();
    }

    // One record read back through its by-id query; null when it is gone.
    Json::Value byId(int queryKind, const char* member, int id) {
        // Asks for a list of one id. An id the role does not own gives an empty list and therefore
        // null, which equals no number, so a check such as piece(id)["2"] == 0 also fails when the
        // piece is gone.
        const Json::Value list = server.list(queryKind, member, idArray({id}));
        return list.size() == 1 ? list[0] : Json::Value();
    }
    // Members the tests read: "2" is the card wearing the piece, or 0 in the bag, "4" its level,
    // "11" its position, "5" hp, "6" attack and "8" crit.
    Json::Value piece(int id) { return byId(51, "game_equip", id); }
    // Member "0" is the stack's id and "3" how many are left in it; chip stacks keep their count
    // under "3" as well.
    Json::Value item(int id) { return byId(13, "game_item", id); }
    Json::Value chip(int id) { return byId(44, "game_item_chip", id); }
    // Asks the server afresh on each call, so it shows what an action left behind and not what its
    // reply claimed.
    int gold() { return server.role()["9"].asInt(); }

    // Everything these rules could touch, as the queries show it.
    Json::Value snapshot() {
        // Reads through whichever role the connection is logged in as. Two snapshots compare as
        // whole JSON values, so derived values such as card totals count as well as the fields an
        // action writes directly.
        Json::Value all(Json::objectValue);
        all["role"] = server.role();
        all["detail"] = server.query(3)["game_role_detail"];
        all["items"] = server.list(12, "game_item");
        all["chips"] = server.list(43, "game_item_chip");
        Json::Value equipIds(Json::objectValue);
        // Pieces and cards take two steps: one query lists the ids, and that array goes unchanged
        // into the by-id query as its id_array.
        equipIds["id_array"] = server.query(50)["list"];
        all["equipment"] = server.list(51, "game_equip", equipIds);
        Json::Value cardIds(Json::objectValue);
        cardIds["id_array"] = server.query(5)["list"];
        all["cards"] = server.list(14, "game_card", cardIds);
        return all;
    }

    // One request and the return code it must get.
    struct Refusal {
        int kind;
        Json::Value params;
        int ret;
    };
    // Each request is refused with its code, no change set, and the role
    // stays as it was.
    void expectRefused(const std::vector<Refusal>& refusals) {
        // The role is compared once around the whole batch, not after each request. The requests
        // therefore all run against the same state, and a mismatch at the end does not tell which
        // of them caused it.
        const Json::Value before = snapshot();
        for (const Refusal& r : refusals) {
            // Names the request in the failure message, since the expectations below are shared by
            // the whole list.
            SCOPED_TRACE("kind " + std::to_string(r.kind) + " " + JsonText::write(r.params));
            const Json::Value reply = server.action(r.kind, r.params);
            EXPECT_EQ(seeds::ret(reply), r.ret);
            // The single member left is the return code itself.
            EXPECT_EQ(reply.getMemberNames().size(), 1u) << "a refusal carries no change set";
        }
        EXPECT_EQ(snapshot(), before);
    }

    // GoogleTest builds a new fixture object for each test, so every test has a RulesServer of its
    // own.
    RulesServer server;
    int captain = 0;
};

// The captain, card type 10013 at level 1: attack 168 + 12, hp 600 + 40.
constexpr int kCaptainAttack = 180;
// Both numbers hold while the card is at level 1 and wears nothing; the tests add the stats of
// worn pieces to them. The composing test uses this one for a newly made card of the same type.
constexpr int kCaptainHp = 640;

// Puts on a sword, then armour, then a better sword, so the last request has one piece to displace
// and one to leave alone.
TEST_F(ItemRulesTest, WearingAPieceSendsTheOneOnThatPositionToTheBag) {
    int sword = 0, betterSword = 0, armour = 0;
    // The edit writes straight into the role, past the rules under test. The lambda captures by
    // reference because the ids of the new records are needed after it returns.
    server.seed([&](RoleEdit& e) {
        sword = seeds::piece(e, 101);        // position 1, attack 40 + 10
        betterSword = seeds::piece(e, 102);  // position 1, attack 80 + 20
        armour = seeds::piece(e, 201);       // position 2, hp 300 + 75
    });

    Json::Value reply = server.action(kLoad, args({{"id", captain}, {"id2", sword}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply["list_equip"]["_mod"]), std::set<int>{sword});
    EXPECT_EQ(idSet(reply["list_card"]["_mod"]), std::set<int>{captain});  // its totals changed
    EXPECT_TRUE(reply["list_card"].isMember("_chgs"));                     // so the client fetches it again
    EXPECT_EQ(server.card(captain)["10"], kCaptainAttack + 40 + 10);
    // The captain is the role's one card, so the team's capacity in the reply must equal his own.
    EXPECT_EQ(reply["game_role"]["18"], server.card(captain)["25"]);  // the team's fight capacity follows

    ASSERT_EQ(seeds::ret(server.action(kLoad, args({{"id", captain}, {"id2", armour}}))), kRetOk);
    reply = server.action(kLoad, args({{"id", captain}, {"id2", betterSword}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    // The displaced sword is in the change set along with the new one, since its wearer changed
    // too. The armour is absent because nothing about it changed.
    EXPECT_EQ(idSet(reply["list_equip"]["_mod"]), (std::set<int>{sword, betterSword}));

    // After the restart the checks read what was saved, not what the running server still held.
    // The new session has to log in before it can query the role.
    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(piece(sword)["2"], 0);
    EXPECT_EQ(piece(sword)["11"], 1);  // in the bag, still a piece of position 1
    EXPECT_EQ(piece(betterSword)["2"], captain);
    EXPECT_EQ(piece(betterSword)["11"], 1);
    EXPECT_EQ(piece(betterSword)["6"], 80 + 20);  // its stats, base + add of its type
    EXPECT_EQ(piece(armour)["2"], captain);       // another position: stays on
    EXPECT_EQ(piece(armour)["11"], 2);
    const Json::Value card = server.card(captain);
    // 180 + 80 + 20 = 280. The 50 of the first sword must be gone, otherwise this would read 330.
    EXPECT_EQ(card["10"], kCaptainAttack + 80 + 20);
    EXPECT_EQ(card["8"], kCaptainHp + 300 + 75);
}

TEST_F(ItemRulesTest, APieceAnotherCardWearsMovesOverAndThatCardLosesItsStats) {
    int other = 0, sword = 0;
    server.seed([&](RoleEdit& e) {
        other = seeds::card(e, 10023);  // attack 132 + 9
        sword = seeds::piece(e, 101, other);
    });
    // Confirms that a piece seeded onto a card already counts in its totals, 141 + 50 = 191.
    // Without this the later drop to 141 would prove nothing.
    ASSERT_EQ(server.card(other)["10"], 141 + 40 + 10);

    Json::Value reply = server.action(kLoad, args({{"id", captain}, {"id2", sword}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    // Both cards are listed because both totals change: one loses the sword's 50 attack and the
    // other gains it.
    EXPECT_EQ(idSet(reply["list_card"]["_mod"]), (std::set<int>{captain, other}));
    EXPECT_EQ(server.card(other)["10"], 141);
    EXPECT_EQ(server.card(captain)["10"], kCaptainAttack + 40 + 10);
    EXPECT_EQ(piece(sword)["2"], captain);

    // Putting it on where it already is changes nothing.
    reply = server.action(kLoad, args({{"id", captain}, {"id2", sword}}));
    EXPECT_EQ(seeds::ret(reply), kRetOk);
    // The request succeeds, but the lists are left out of the reply altogether instead of being
    // sent empty.
    EXPECT_FALSE(reply.isMember("list_equip"));
    EXPECT_FALSE(reply.isMember("list_card"));
}

TEST_F(ItemRulesTest, EveryPieceCarriesItsTypesPositionSoTheSwitchListCanOfferTheBag) {
    int sword = 0, stored = 0, unknown = 0;
    server.seed([&](RoleEdit& e) {
        sword = seeds::piece(e, 101);
        // Made without a position, as a piece won in a battle is.
        stored = seeds::piece(e, 304);
        (*e.state().equipment.modify(stored))[keys::equip::kPosition] = 0;
        // The piece is made as type 101, which gives it position 1, and only then gets a type the
        // tables lack. With no type to look up, the saved 1 has to survive.
        unknown = seeds::piece(e, 101);
        (*e.state().equipment.modify(unknown))[keys::equip::kType] = 9999;
    });
    // Saved with its type's position, in the bag.
    EXPECT_EQ(piece(stored)["2"], 0);
    // The 0 written above has been replaced by the position of type 304, which is 3.
    EXPECT_EQ(piece(stored)["11"], 3);
    EXPECT_EQ(piece(unknown)["11"], 1);  // a type the tables lack keeps what it was saved with

    ASSERT_EQ(seeds::ret(server.action(kLoad, args({{"id", captain}, {"id2", sword}}))), kRetOk);
    EXPECT_EQ(piece(sword)["11"], 1);
    const Json::Value reply = server.action(kUnloadAll, args({{"id", captain}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply["list_equip"]["_mod"]), std::set<int>{sword});
    // Taking a piece off clears its wearer but not its position. Whether it is worn must therefore
    // be read from "2", as "11" is the same on the card and in the bag.
    EXPECT_EQ(piece(sword)["2"], 0);
    EXPECT_EQ(piece(sword)["11"], 1);
}

// Three pieces on the captain must come off in one request, while a piece on a second card shows
// that the request is limited to the card it names.
TEST_F(ItemRulesTest, UnloadAllBagsEveryPieceOfThatCardOnly) {
    int other = 0, a = 0, b = 0, c = 0, theirs = 0;
    server.seed([&](RoleEdit& e) {
        other = seeds::card(e, 10023);
        a = seeds::piece(e, 101, captain);
        b = seeds::piece(e, 201, captain);
        c = seeds::piece(e, 301, captain);
        // Shares position 1 with the captain's sword, so selecting by position instead of by
        // wearer would take it off as well.
        theirs = seeds::piece(e, 102, other);
    });

    Json::Value reply = server.action(kUnloadAll, args({{"id", captain}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply["list_equip"]["_mod"]), (std::set<int>{a, b, c}));
    EXPECT_EQ(idSet(reply["list_card"]["_mod"]), std::set<int>{captain});
    const std::pair<int, int> kBagged[] = {{a, 1}, {b, 2}, {c, 3}};  // piece, its type's position
    for (const auto& [id, position] : kBagged) {
        EXPECT_EQ(piece(id)["2"], 0);
        EXPECT_EQ(piece(id)["11"], position);
    }
    EXPECT_EQ(piece(theirs)["2"], other);
    // Back to the bare totals, with no trace of the three pieces.
    EXPECT_EQ(server.card(captain)["10"], kCaptainAttack);
    EXPECT_EQ(server.card(captain)["8"], kCaptainHp);

    // Unloading a card that wears nothing is a success without a change list, unlike strengthening
    // at the cap, which is refused.
    reply = server.action(kUnloadAll, args({{"id", captain}}));  // nothing left to take off
    EXPECT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_FALSE(reply.isMember("list_equip"));
}

TEST_F(ItemRulesTest, WearingRefusalsChangeNothing) {
    int sword = 0, unknown = 0;
    server.seed([&](RoleEdit& e) {
        sword = seeds::piece(e, 101);
        unknown = seeds::piece(e, 9999);  // a type the tables do not have
    });
    // The codes keep malformed requests apart from unknown records. A missing member or a number
    // sent as a string gives kRetParamError; an id the role does not own gives the code for that
    // kind of record. The piece of type 9999 exists, yet it is answered like a missing one because
    // its type cannot be looked up.
    expectRefused({
        {kLoad, args({{"id", captain}, {"id2", 999}}), kRetNoSuchEquip},
        {kLoad, args({{"id", 999}, {"id2", sword}}), kRetNoSuchCard},
        {kLoad, args({{"id", captain}, {"id2", unknown}}), kRetNoSuchEquip},
        {kLoad, args({{"id2", sword}}), kRetParamError},
        {kLoad, parsed(R"({"id":"1","id2":1})"), kRetParamError},
        {kUnloadAll, args({{"id", 999}}), kRetNoSuchCard},
        {kUnloadAll, args({}), kRetParamError},
    });
}

TEST_F(ItemRulesTest, StrengtheningChargesLevelTimesQualityTimes200) {
    // The level is the one before strengthening, while cost and value belong to the level after
    // it.
    struct Case {
        int type, level;
        bool worn;
        int cost;
        const char* stat;
        int value;  // of that stat at the new level
    };
    // The cost is the new level times the quality times 200. Type 103 going from level 4 to 5 at
    // quality 3 costs 5 x 3 x 200 = 3000, and its attack becomes 120 + 30 + 5 x 12 = 210.
    const Case cases[] = {
        {101, 0, false, 1 * 1 * 200, "6", 40 + 10 + 1 * 4},    // attack: base + add + level x strengthen
        {103, 4, false, 5 * 3 * 200, "6", 120 + 30 + 5 * 12},  // attack
        {404, 9, true, 10 * 4 * 200, "8", 32 + 8 + 10 * 3},    // crit
    };
    int ids[3] = {};
    server.seed([&](RoleEdit& e) {
        // Member "3" is the role's level, which caps the level of a piece. The third case goes
        // from 9 to 10, so 10 is the least that lets it through.
        e.state().role.set("3", 10);
        for (int k = 0; k < 3; ++k)
            ids[k] = seeds::piece(e, cases[k].type, cases[k].worn ? captain : 0, cases[k].level);
    });
    for (int k = 0; k < 3; ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.type);
        // Read again for each case, because the cases before it have already spent gold.
        const int before = gold();
        const Json::Value reply = server.action(kStrengthen, args({{"id", ids[k]}}));
        ASSERT_EQ(seeds::ret(reply), kRetOk);
        EXPECT_EQ(reply["equip_l"], c.level + 1);
        EXPECT_EQ(reply["crit"], 0);
        EXPECT_EQ(reply["game_role"]["9"], before - c.cost);
        EXPECT_EQ(idSet(reply["list_equip"]["_mod"]), std::set<int>{ids[k]});
        // A piece in the bag adds to no card's totals, so a card list is expected only for the
        // worn one.
        EXPECT_EQ(reply.isMember("list_card"), c.worn);
        EXPECT_EQ(gold(), before - c.cost);
        EXPECT_EQ(piece(ids[k])["4"], c.level + 1);
        EXPECT_EQ(piece(ids[k])[c.stat], c.value);
    }
    // 5 + 1 + 32 + 8 + 30 = 76, so the wearer's total follows the new level without the piece
    // being put on again.
    EXPECT_EQ(server.card(captain)["14"], 5 + 1 + 32 + 8 + 10 * 3);  // crit: own + worn piece
}

TEST_F(ItemRulesTest, APiecesStatsAreBasePlusAddPlusLevelTimesStrengthenAndTheWearersTotalsFollow) {
    struct Case {
        int type;
        // The order must match keys::equip::kStats, keys::card::kTotals and keys::card::kStats, as
        // the loops below use one index for all of them.
        int stats[6];  // hp, attack, defence, crit, avoid, speed at level 3
    };
    // Strengthening can raise a stat that has no base value: type 301 starts with no hp and has 3
    // x 30 = 90 at level 3. A stat can also stay put, as the avoid of type 501 does at 2.
    const Case cases[] = {
        {101, {0, 40 + 10 + 3 * 4, 0, 0, 0, 0}},     {201, {300 + 75 + 3 * 30, 0, 0, 0, 0, 0}},
        {301, {3 * 30, 0, 30 + 7 + 3 * 3, 0, 0, 0}}, {401, {0, 0, 0, 8 + 2 + 3 * 1, 0, 0}},
        {501, {0, 0, 0, 0, 2, 6 + 1 + 3 * 1}},       {601, {0, 0, 0, 0, 8 + 2 + 3 * 1, 0}},
    };
    int ids[6] = {};
    server.seed([&](RoleEdit& e) {
        // Seeding sets level 3 directly although the role is at level 1, a level the strengthen
        // request would not reach here.
        for (int k = 0; k < 6; ++k) ids[k] = seeds::piece(e, cases[k].type, captain, 3);
    });
    // Adds up each stat over the six pieces. For hp that is 465 from type 201 and 90 from type
    // 301, so 555; for avoid it is 2 + 13 = 15.
    int worn[6] = {};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(cases[k].type);
        const Json::Value saved = piece(ids[k]);
        for (int s = 0; s < 6; ++s) {
            EXPECT_EQ(saved[keys::equip::kStats[s]], cases[k].stats[s]) << keys::equip::kStats[s];
            worn[s] += cases[k].stats[s];
        }
    }
    // Each total is the card's own stat and what it wears (no nature yet).
    const Json::Value card = server.card(captain);
    // Subtracting the card's own stat leaves what the pieces add, so the check needs none of the
    // card type's numbers.
    for (int s = 0; s < 6; ++s)
        EXPECT_EQ(card[keys::card::kTotals[s]].asInt() - card[keys::card::kStats[s]].asInt(), worn[s]) << s;
}

// The single and the to-the-top request share these limits, so both run through the same list of
// refusals.
TEST_F(ItemRulesTest, StrengtheningStopsAtTheRoleLevelAndAtTheGold) {
    int atCap = 0, fresh = 0, unknown = 0;
    server.seed([&](RoleEdit& e) {
        atCap = seeds::piece(e, 101, 0, 1);  // the role is level 1
        fresh = seeds::piece(e, 101);
        unknown = seeds::piece(e, 9999);
        e.state().role.set("9", 199);  // one level costs 200
    });
    std::vector<Refusal> refusals;
    for (int kind : {kStrengthen, kStrengthenToTop}) {
        // The gold is too short for this piece as well, since its next level would cost 400. The
        // expected kRetMaxLevel therefore fixes the order: the level cap is checked before the
        // gold.
        refusals.push_back({kind, args({{"id", atCap}}), kRetMaxLevel});
        refusals.push_back({kind, args({{"id", fresh}}), kRetGoldShort});
        refusals.push_back({kind, args({{"id", unknown}}), kRetNoSuchEquip});
        refusals.push_back({kind, args({{"id", 999}}), kRetNoSuchEquip});
        refusals.push_back({kind, parsed(R"({"id":[1]})"), kRetParamError});
    }
    expectRefused(refusals);

    // Gold exactly the cost is enough, and leaves none.
    server.seed([](RoleEdit& e) { e.state().role.set("9", 200); });
    // The refusals above end at 199 gold and this passes at 200, which pins the boundary from both
    // sides.
    ASSERT_EQ(seeds::ret(server.action(kStrengthen, args({{"id", fresh}}))), kRetOk);
    EXPECT_EQ(gold(), 0);
    EXPECT_EQ(piece(fresh)["4"], 1);
}

TEST_F(ItemRulesTest, StrengtheningToTheTopPaysEachLevelAsFarAsItCan) {
    int sword = 0, armour = 0;
    server.seed([&](RoleEdit& e) {
        // With the cap at 5 and enough gold, the sword stops because of the level. The armour
        // further down stops because of the gold.
        e.state().role.set("3", 5);
        sword = seeds::piece(e, 101);
        armour = seeds::piece(e, 201);
    });
    Json::Value reply = server.action(kStrengthenToTop, args({{"id", sword}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(reply["equip_l"], 5);  // the role's level
    // Each level is paid at its own price: 200 to 1000 in steps of 200 make 3000, leaving 17000.
    EXPECT_EQ(gold(), 20000 - (200 + 400 + 600 + 800 + 1000));
    EXPECT_EQ(piece(sword)["4"], 5);
    EXPECT_EQ(seeds::ret(server.action(kStrengthenToTop, args({{"id", sword}}))), kRetMaxLevel);

    server.seed([](RoleEdit& e) { e.state().role.set("9", 700); });
    reply = server.action(kStrengthenToTop, args({{"id", armour}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(reply["equip_l"], 2);  // 200 + 400; the third level would cost 600
    EXPECT_EQ(gold(), 100);
    EXPECT_EQ(piece(armour)["4"], 2);
    EXPECT_EQ(piece(armour)["5"], 300 + 75 + 2 * 30);
    // The 100 gold left does not pay for even one level at 600. Stopping partway is a success, but
    // gaining no level at all is a refusal.
    EXPECT_EQ(seeds::ret(server.action(kStrengthenToTop, args({{"id", armour}}))), kRetGoldShort);
}

TEST_F(ItemRulesTest, SellingPiecesPaysTheirPriceAndWornOnesMustComeOffFirst) {
    int plain = 0, strengthened = 0, worn = 0;
    server.seed([&](RoleEdit& e) {
        plain = seeds::piece(e, 101);               // 200
        strengthened = seeds::piece(e, 203, 0, 7);  // 1800, whatever its level
        worn = seeds::piece(e, 102, captain);       // 800
    });
    // A list is sold whole or not at all: the sellable piece beside the worn one has to stay.
    // Naming a piece twice is refused too, so it cannot be paid for twice.
    expectRefused({
        {kEquipSell, idArray({plain, worn}), kRetConditions},  // all or nothing
        {kEquipSell, idArray({plain, plain}), kRetParamError},
        {kEquipSell, idArray({plain, 999}), kRetNoSuchEquip},
        {kEquipSell, idArray({}), kRetBadCount},
        {kEquipSell, parsed(R"({"id_array":1})"), kRetParamError},
    });

    // One request pays the sum of both prices. The strengthened piece brings the plain 1800 of its
    // type, so the gold spent on its levels does not come back.
    Json::Value reply = server.action(kEquipSell, idArray({plain, strengthened}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(reply["game_role"]["9"], 20000 + 200 + 1800);
    EXPECT_EQ(idSet(reply["list_equip"]["_del"]), (std::set<int>{plain, strengthened}));
    // idArray serves here just to build the JSON array to compare with; no request is sent with
    // it.
    EXPECT_EQ(server.query(50)["list"], idArray({worn})["id_array"]);

    // The piece that was refused above can be sold as soon as it is off the card.
    ASSERT_EQ(seeds::ret(server.action(kUnloadAll, args({{"id", captain}}))), kRetOk);
    ASSERT_EQ(seeds::ret(server.action(kEquipSell, idArray({worn}))), kRetOk);
    EXPECT_EQ(gold(), 20000 + 2000 + 800);
    EXPECT_EQ(server.query(50)["list"].size(), 0u);
}

TEST_F(ItemRulesTest, UsingItemsGivesUsageValueTimesCount) {
    struct Case {
        int type;
        const char* key;  // of the role record
        int value;        // per item
    };
    const Case cases[] = {
        {32, "9", 10000},  // gold
        {33, "11", 50},    // diamonds
        {34, "10", 100},   // stone
        {31, "5", 30},     // stamina, past its cap too
        {35, "7", 20},     // activity
        {37, "17", 2000},  // card experience
    };
    // Filled in the order of the cases, so ids[k] is the stack of cases[k].
    std::vector<int> ids;
    server.seed([&](RoleEdit& e) {
        // The items the role already has go first, so the seeded stacks hold exactly the three
        // items the counts below rely on.
        seeds::dropItems(e);
        for (const Case& c : cases) ids.push_back(seeds::items(e, c.type, 3));
    });
    for (size_t k = 0; k < ids.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.type);
        const int before = server.role()[c.key].asInt();
        // Using two of three shows both the multiplication and a stack that survives. For type 33
        // the gain is 2 x 50 = 100, and one item is left.
        const Json::Value reply = server.action(kUseItem, args({{"item_id", ids[k]}, {"item_count", 2}}));
        ASSERT_EQ(seeds::ret(reply), kRetOk);
        EXPECT_EQ(reply["game_role"][c.key], before + 2 * c.value);
        EXPECT_EQ(idSet(reply["list_item"]["_mod"]), std::set<int>{ids[k]});
        // The reply and the stored role are checked separately, since the client applies the first
        // and later queries show the second.
        EXPECT_EQ(server.role()[c.key], before + 2 * c.value);
        EXPECT_EQ(item(ids[k])["3"], 1);
    }

    // The last item of a stack takes the stack with it.
    const Json::Value reply = server.action(kUseItem, args({{"item_id", ids[0]}, {"item_count", 1}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    // An emptied stack is reported as deleted, not as changed to a count of 0. The by-id query and
    // the full list must both have lost it.
    EXPECT_EQ(idSet(reply["list_item"]["_del"]), std::set<int>{ids[0]});
    EXPECT_FALSE(reply["list_item"].isMember("_mod"));
    EXPECT_TRUE(item(ids[0]).isNull());
    for (const Json::Value& stack : server.list(12, "game_item")) EXPECT_NE(stack["0"], ids[0]);
}

TEST_F(ItemRulesTest, RoleExperienceRaisesLevelsWithTheirCapsAndStopsAtTheLastLevel) {
    int book = 0;
    server.seed([&](RoleEdit& e) { book = seeds::items(e, 36, 3); });  // 500 role experience each

    // 500 = 152 (level 1) + 228 (level 2) + 120 into level 3.
    const Json::Value reply = server.action(kUseItem, args({{"item_id", book}, {"item_count", 1}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(reply["game_role"]["3"], 3);
    const Json::Value role = server.role();
    EXPECT_EQ(role["3"], 3);
    EXPECT_EQ(role["4"], 120);
    EXPECT_EQ(role["6"], 104);            // level 3's stamina cap
    // The 140 is above the cap of 104 on the line before, so the stamina granted by levels is not
    // cut off at the cap.
    EXPECT_EQ(role["5"], 100 + 20 + 20);  // each level reached adds its stamina
    EXPECT_EQ(role["8"], 53);
    EXPECT_EQ(role["7"], 51 + 10 + 10);
    EXPECT_EQ(role["16"], 3);  // the team's command use does not change with the level
    const Json::Value detail = server.query(3)["game_role_detail"];
    EXPECT_EQ(detail["5"], 56);  // card bag
    EXPECT_EQ(detail["6"], 63);  // item bag
    EXPECT_EQ(detail["7"], 11);  // friends

    server.seed([](RoleEdit& e) {
        e.state().role.set("3", 60);  // the last level, 45700 to fill
        e.state().role.set("4", 45500);
    });
    // 45500 + 500 would be 46000, so the total is cut to 45700 and the rest is lost. A book that
    // still adds something is accepted; one that adds nothing is refused by the next request.
    ASSERT_EQ(seeds::ret(server.action(kUseItem, args({{"item_id", book}, {"item_count", 1}}))), kRetOk);
    EXPECT_EQ(server.role()["3"], 60);
    EXPECT_EQ(server.role()["4"], 45700);
    expectRefused({{kUseItem, args({{"item_id", book}, {"item_count", 1}}), kRetMaxLevel}});  // would be wasted
    // Three books less the two that worked leave one, so the refused use took none.
    EXPECT_EQ(item(book)["3"], 1);
}

TEST_F(ItemRulesTest, SellingItemsPaysSellPriceTimesCount) {
    int gems = 0;
    server.seed([&](RoleEdit& e) {
        seeds::dropItems(e);
        gems = seeds::items(e, 42, 3);  // 500 each
    });
    Json::Value reply = server.action(kSellItem, args({{"id", gems}, {"id2", 2}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    // Two of the three gems at 500 each; the last one, sold below, brings the total to 1500 and
    // deletes the stack.
    EXPECT_EQ(reply["game_role"]["9"], 20000 + 1000);
    EXPECT_EQ(idSet(reply["list_item"]["_mod"]), std::set<int>{gems});
    EXPECT_EQ(item(gems)["3"], 1);

    reply = server.action(kSellItem, args({{"id", gems}, {"id2", 1}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply["list_item"]["_del"]), std::set<int>{gems});
    EXPECT_EQ(gold(), 20000 + 1500);
    EXPECT_TRUE(item(gems).isNull());
}

TEST_F(ItemRulesTest, ItemRefusalsChangeNothing) {
    int potion = 0, material = 0, unknown = 0;
    server.seed([&](RoleEdit& e) {
        potion = seeds::items(e, 31, 3);
        material = seeds::items(e, 39, 3);  // not used from the bag
        // The stack exists but its type is not in the tables, so both using and selling it are
        // answered with kRetNoSuchItem.
        unknown = seeds::items(e, 9999, 3);
    });
    std::vector<Refusal> refusals = {
        {kUseItem, args({{"item_id", material}, {"item_count", 1}}), kRetConditions},
        {kUseItem, args({{"item_id", potion}}), kRetParamError},
        {kUseItem, parsed(R"({"item_id":1,"item_count":"1"})"), kRetParamError},
        {kSellItem, args({{"id", potion}}), kRetParamError},
    };
    // The stack holds three, so 4 is the first count that is too many. Zero and negative counts
    // get the same code.
    for (int count : {0, -1, 4}) {
        refusals.push_back({kUseItem, args({{"item_id", potion}, {"item_count", count}}), kRetBadCount});
        refusals.push_back({kSellItem, args({{"id", potion}, {"id2", count}}), kRetBadCount});
    }
    for (int id : {999, unknown}) {
        refusals.push_back({kUseItem, args({{"item_id", id}, {"item_count", 1}}), kRetNoSuchItem});
        refusals.push_back({kSellItem, args({{"id", id}, {"id2", 1}}), kRetNoSuchItem});
    }
    expectRefused(refusals);
    // A material still sells.
    EXPECT_EQ(seeds::ret(server.action(kSellItem, args({{"id", material}, {"id2", 3}}))), kRetOk);
    // Being unusable from the bag does not stop a sale: 3 x 300 = 900.
    EXPECT_EQ(gold(), 20000 + 3 * 300);
}

TEST_F(ItemRulesTest, ComposingChipsMakesACardOutsideTheTeam) {
    int stack = 0, exact = 0, first = 0, second = 0;
    server.seed([&](RoleEdit& e) {
        stack = seeds::chips(e, 601, 25);          // 10013 needs 20
        exact = seeds::chips(e, 602, 20);          // 10023 needs 20
        first = seeds::separateChips(e, 603, 15);  // 10033 needs 20, from two stacks of a role saved before
        second = seeds::separateChips(e, 603, 10);
    });
    // Taken before anything is composed, to show later that a new card leaves the team's capacity
    // alone.
    const int capacity = server.role()["18"].asInt();

    // The id is the card type to make. Which chips that takes and how many follows from the type,
    // so the request names no stack.
    Json::Value reply = server.action(kChipCompound, args({{"id", 10013}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    ASSERT_EQ(reply["list_card"]["_add"].size(), 1u);
    const int made = reply["list_card"]["_add"][0].asInt();
    // Chip stacks are reported in a change list of their own, and list_item is absent.
    EXPECT_EQ(idSet(reply[""]["_mod"]), std::set<int>{stack});
    EXPECT_FALSE(reply.isMember("list_item"));
    EXPECT_EQ(chip(stack)["3"], 5);
    const Json::Value card = server.card(made);
    EXPECT_EQ(card["2"], 10013);
    EXPECT_EQ(card["4"], 1);
    EXPECT_EQ(card["6"], 0);
    EXPECT_EQ(card["8"], kCaptainHp);          // its stats are there
    EXPECT_EQ(server.role()["18"], capacity);  // not in the team
    EXPECT_EQ(server.query(5)["list"].size(), 2u);

    reply = server.action(kChipCompound, args({{"id", 10023}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply[""]["_del"]), std::set<int>{exact});
    EXPECT_TRUE(chip(exact).isNull());

    // Neither stack is enough alone. The first gives its 15 and is deleted, and the second gives 5
    // of its 10, so one reply carries both a deletion and a change.
    reply = server.action(kChipCompound, args({{"id", 10033}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply[""]["_del"]), std::set<int>{first});
    EXPECT_EQ(idSet(reply[""]["_mod"]), std::set<int>{second});
    EXPECT_EQ(chip(second)["3"], 5);
    // The captain and the three cards made above.
    EXPECT_EQ(server.query(5)["list"].size(), 4u);
}

TEST_F(ItemRulesTest, ComposingRefusalsChangeNothing) {
    server.seed([](RoleEdit& e) {
        seeds::chips(e, 601, 20);
        seeds::chips(e, 604, 79);  // 10016 needs 80
    });
    // 79 chips against a need of 80 tests the boundary. Owning no chips of a known recipe gives
    // kRetChipsShort, while a card type without a recipe gives kRetNoSuchObject.
    expectRefused({
        {kChipCompound, args({{"id", 10016}}), kRetChipsShort},
        {kChipCompound, args({{"id", 10023}}), kRetChipsShort},    // none of its chips
        {kChipCompound, args({{"id", 10014}}), kRetNoSuchObject},  // a card type no chips make
        {kChipCompound, args({{"id", 999}}), kRetNoSuchObject},
        {kChipCompound, parsed(R"({"id":"10013"})"), kRetParamError},
    });

    // The card bag holds as many cards as the role already has.
    server.seed([](RoleEdit& e) { e.state().detail.set("5", 1); });
    // The 20 chips of type 601 are enough for this card, so the full bag is the one thing left to
    // refuse it. The comparison also shows that the chips are not spent.
    expectRefused({{kChipCompound, args({{"id", 10013}}), kRetBagFull}});
}

TEST_F(ItemRulesTest, SellingChipsPaysTheChipTypesPrice) {
    int stack = 0;
    server.seed([&](RoleEdit& e) { stack = seeds::chips(e, 601, 10); });  // 300 each
    // Owning too few chips and owning none have different codes: 11 out of 10 gives
    // kRetChipsShort, but a type without a stack gives kRetNoSuchItem.
    expectRefused({
        {kChipSell, args({{"id", 601}, {"id2", 0}}), kRetBadCount},
        {kChipSell, args({{"id", 601}, {"id2", -1}}), kRetBadCount},
        {kChipSell, args({{"id", 601}, {"id2", 11}}), kRetChipsShort},
        {kChipSell, args({{"id", stack}, {"id2", 1}}), kRetNoSuchItem},  // the chip type, not the stack id
        {kChipSell, args({{"id", 602}, {"id2", 1}}), kRetNoSuchItem},    // none owned
        {kChipSell, args({{"id", 999}, {"id2", 1}}), kRetNoSuchItem},
        {kChipSell, args({{"id", 601}}), kRetParamError},
    });

    // The request names the chip type and the change list answers with the stack's id. Four chips
    // at 300 make 1200, and six stay.
    Json::Value reply = server.action(kChipSell, args({{"id", 601}, {"id2", 4}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(reply["game_role"]["9"], 20000 + 1200);
    EXPECT_EQ(idSet(reply[""]["_mod"]), std::set<int>{stack});
    EXPECT_EQ(chip(stack)["3"], 6);

    reply = server.action(kChipSell, args({{"id", 601}, {"id2", 6}}));
    ASSERT_EQ(seeds::ret(reply), kRetOk);
    EXPECT_EQ(idSet(reply[""]["_del"]), std::set<int>{stack});
    EXPECT_EQ(server.list(43, "game_item_chip").size(), 0u);
    EXPECT_EQ(gold(), 20000 + 3000);
}

TEST_F(ItemRulesTest, AnotherRolesRecordsAndAConnectionWithoutARoleAreRefused) {
    // The other role's ids lie beyond this role's: ids count per role.
    server.reconnect();
    ASSERT_TRUE(server.newRole("player-2", "Other"));
    int theirCard = 0, theirPiece = 0, theirItem = 0;
    server.seed([&](RoleEdit& e) {
        theirCard = seeds::card(e, 10023);
        // This id is dropped on purpose. The piece pushes theirPiece beyond the single piece
        // player-1 gets below; with equal ids the requests would find player-1's own piece and not
        // be refused.
        seeds::piece(e, 101);
        theirPiece = seeds::piece(e, 102);
        theirItem = seeds::items(e, 36, 5);  // a type the role does not start with: a stack of its own
        seeds::chips(e, 601, 30);
    });
    // Taken while the connection still belongs to player-2, for the comparison at the end.
    const Json::Value theirs = snapshot();

    server.reconnect();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    int mine = 0;
    server.seed([&](RoleEdit& e) { mine = seeds::piece(e, 101); });
    // player-1 has none of these records, so each request is answered as if the record did not
    // exist. The chips of player-2 do not count for composing or selling either.
    expectRefused({
        {kLoad, args({{"id", captain}, {"id2", theirPiece}}), kRetNoSuchEquip},
        {kLoad, args({{"id", theirCard}, {"id2", mine}}), kRetNoSuchCard},
        {kUnloadAll, args({{"id", theirCard}}), kRetNoSuchCard},
        {kStrengthen, args({{"id", theirPiece}}), kRetNoSuchEquip},
        {kStrengthenToTop, args({{"id", theirPiece}}), kRetNoSuchEquip},
        {kEquipSell, idArray({theirPiece}), kRetNoSuchEquip},
        {kUseItem, args({{"item_id", theirItem}, {"item_count", 1}}), kRetNoSuchItem},
        {kSellItem, args({{"id", theirItem}, {"id2", 1}}), kRetNoSuchItem},
        {kChipSell, args({{"id", 601}, {"id2", 1}}), kRetNoSuchItem},
        {kChipCompound, args({{"id", 10013}}), kRetChipsShort},
    });

    server.reconnect();  // no login on this connection
    // One set of parameters serves all nine kinds. It has no id_array, yet kEquipSell is expected
    // to give kRetNoAccount and not kRetParamError, so the missing role is noticed before the
    // parameters are read.
    for (int kind : {kUseItem, kSellItem, kChipCompound, kChipSell, kStrengthen, kLoad, kUnloadAll, kEquipSell,
                     kStrengthenToTop}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(seeds::ret(server.action(kind, args({{"id", 1}, {"id2", 1}, {"item_id", 1}, {"item_count", 1}}))),
                  kRetNoAccount);
    }

    ASSERT_EQ(server.login("player-2"), kRetOk);
    // Neither player-1's refused requests nor the ones sent without a login have changed anything
    // player-2 owns.
    EXPECT_EQ(snapshot(), theirs);
}

}  // namespace
