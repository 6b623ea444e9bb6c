// The card rules of the bundled server over loopback against its store:
// level-ups, the quality step, skills, natures, inheritance and sale, with
// the change sets the client applies and the refusals that change nothing.
#include <gtest/gtest.h>

#include <map>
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

// Actions and queries are numbered separately: 7 is both kSkill and kCardSkills, and 11 is both
// kInherit and kTeam. These go to server.action, those in the next line to server.query or
// server.list.
constexpr int kSkill = 7, kNature = 8, kLevel = 9, kQuality = 10, kInherit = 11, kSell = 12, kToTop = 40;
constexpr int kCardIds = 5, kCardSkills = 7, kTeam = 11, kItems = 12, kExhibits = 31, kEquipById = 51;

// Used for failure messages, so that a failed check prints the server's whole reply.
std::string text(const Json::Value& data) { return JsonText::write(data); }

// Keeps the order of the array, so comparisons also check the order of ids in a reply. A missing
// list gives an empty vector and fails against any expected id.
std::vector<int> ints(const Json::Value& array) {
    std::vector<int> values;
    for (const Json::Value& v : array) values.push_back(v.asInt());
    return values;
}

// Writes the level directly into the stored card, with no cost and no level-up action. The result
// of modify is dereferenced unchecked, so the card must already exist in this edit.
void setLevel(RoleEdit& edit, int card, int level) { (*edit.state().cards.modify(card))["4"] = level; }

// The tests arrange a role through server.seed, send one action over the connection, and then
// compare the change set in the reply with what fresh queries return. Expected costs are mostly
// read from the game tables, so they follow the data instead of repeating it.
class CardRulesTest : public ServerThreadTest {
protected:
    // Each test starts with a new role whose only card is its captain, a 10013 at level 1. Its id
    // is taken from the server's list because the tests name it in their requests.
    void SetUp() override {
        ASSERT_TRUE(server.newRole());
        captain = server.query(kCardIds)["list"][0].asInt();
    }

    const GameTables& tables() { return server.tables(); }
    // The row of a level holds the price of leaving it: cost_exp at level 1 pays the step to 2.
    // The columns ending in _all hold the total from level 1 up to that level, so a difference of
    // two rows prices a range.
    int levelRow(int quality, int level, const char* key) {
        return GameTables::value(tables().cardLevel(quality, level), key);
    }
    // hp of a card type at a level: what the card's "7" holds.
    int hpAt(int type, int level) {
        // The factor counts the level itself, not the levels gained, so a level-1 card already has
        // one share. With a base of 100 and a factor of 10, level 1 gives 110 and level 30 gives
        // 400.
        const Json::Value* row = tables().cardType(type);
        return GameTables::value(row, "hp_base") + level * GameTables::value(row, "hp_upgrade_factor");
    }
    // Skills are records of their own that refer to their card, so they have to be asked for
    // separately from the card.
    Json::Value skillsOf(int card) {
        Json::Value params(Json::objectValue);
        params["id"] = card;
        return server.list(kCardSkills, "game_card_skill", params);
    }
    Json::Value equip(int id) {
        Json::Value params(Json::objectValue);
        params["id_array"].append(id);
        const Json::Value list = server.list(kEquipById, "game_equip", params);
        // Anything but exactly one row becomes null. As jsoncpp compares types before values, null
        // does not equal 0, so a vanished piece cannot pass for one lying in the bag.
        return list.size() == 1 ? list[0] : Json::Value();
    }
    // The item count of each stack, by id.
    std::map<int, int> items() {
        // A stack that is used up is missing from the map rather than present with 0, which lets a
        // comparison of whole maps check that it was removed.
        std::map<int, int> counts;
        for (const Json::Value& item : server.list(kItems, "game_item")) counts[item["0"].asInt()] = item["3"].asInt();
        return counts;
    }

    // Everything a refused action must leave as it was.
    struct Snapshot {
        // Cards are held as full records, not just as ids, so a level or nature changed by a
        // refused action shows up as well as a lost card.
        Json::Value role, cards, items;
        bool operator==(const Snapshot& o) const { return role == o.role && cards == o.cards && items == o.items; }
    };
    Snapshot snapshot() {
        Json::Value cards(Json::arrayValue);
        const Json::Value ids = server.query(kCardIds);  // kept: the loop reads its list
        for (const Json::Value& id : ids["list"]) cards.append(server.card(id.asInt()));
        return {server.role(), cards, server.list(kItems, "game_item")};
    }

    // One request that must fail: its label for the failure trace, the action, its parameters and
    // the code expected back.
    struct Refusal {
        const char* what;
        int kind;
        Json::Value params;
        int ret;
    };
    // Each case is refused with its code, answers no change set and
    // leaves the role, its cards and items as they were.
    void expectRefusals(const std::vector<Refusal>& cases) {
        // One snapshot serves the whole list, so a change made by any case fails the comparison at
        // the end. That comparison does not say which case it was; the trace labels only cover the
        // checks inside the loop.
        const Snapshot before = snapshot();
        for (const Refusal& c : cases) {
            SCOPED_TRACE(c.what);
            const Json::Value data = server.action(c.kind, c.params);
            EXPECT_EQ(seeds::ret(data), c.ret) << text(data);
            // A single member means the reply holds its code and nothing else, so the client has
            // no change set to apply.
            EXPECT_EQ(data.getMemberNames().size(), 1u) << text(data);
        }
        EXPECT_TRUE(snapshot() == before);
    }

    RulesServer server;
    int captain = 0;
};

Json::Value args(const std::string& json) { return parsed(json); }
// Turns an id into text so that it can be joined between raw string pieces: id(7) completes
// {"card_id":7}.
std::string id(int value) { return std::to_string(value); }

// ---- level-ups ----------------------------------------------------------

TEST_F(CardRulesTest, ALevelUpPaysTheRowOfTheCardsLevelFromGoldAndThePool) {
    const int cost = levelRow(3, 1, "cost_exp");
    // The client must name the price it expects to pay. The server compares add_exp with the row
    // of the card's level, so the test has to send exactly that row's cost.
    const Json::Value data =
        server.action(kLevel, args(R"({"card_id":)" + id(captain) + R"(,"add_exp":)" + id(cost) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    // A new role starts with 20000 gold under "9" and 2000 experience in the pool under "17". Both
    // are reduced by the row of level 1, the level being left, not by that of level 2.
    EXPECT_EQ(data["game_role"]["9"], 20000 - levelRow(3, 1, "cost_gold"));
    EXPECT_EQ(data["game_role"]["17"], 2000 - cost);
    EXPECT_EQ(ints(data["list_card"]["_mod"]), std::vector<int>{captain});
    EXPECT_TRUE(data["list_card"].isMember("_chgs"));

    const Json::Value card = server.card(captain);
    EXPECT_EQ(card["4"], 2);
    EXPECT_EQ(card["7"], hpAt(10013, 2));
    EXPECT_EQ(data["game_role"]["18"], card["25"]);  // the team's fight capacity follows its captain
    // The change set and a fresh query must agree; otherwise the client would show a purse the
    // server does not hold.
    EXPECT_EQ(server.role()["9"], data["game_role"]["9"]);
}

TEST_F(CardRulesTest, ALevelUpIsRefusedWhenTheCardCannotOrMayNotGoUp) {
    int atMax = 0, poor = 0;
    // The pool is left one short of the captain's first step, so the valid request in the first
    // row fails on the pool alone.
    server.seed([&](RoleEdit& e) {
        atMax = seeds::card(e, 10013, 30);
        poor = seeds::card(e, 10014, 5);  // quality 4: its level costs more than the role has
        e.state().role.set("17", levelRow(3, 1, "cost_exp") - 1);
    });
    const auto level = [](int card, int exp) {
        return args(R"({"card_id":)" + id(card) + R"(,"add_exp":)" + id(exp) + "}");
    };
    // Where a case is about something other than the price, it still sends a matching one: the
    // card at level 30 names the cost of row 30, so the answer is the maximum level and not a
    // wrong parameter.
    expectRefusals({
        {"pool one short of the cost", kLevel, level(captain, levelRow(3, 1, "cost_exp")), kRetConditions},
        {"add_exp is not the row's cost", kLevel, level(captain, levelRow(3, 1, "cost_exp") - 1), kRetParamError},
        {"at the type's max level", kLevel, level(atMax, levelRow(3, 30, "cost_exp")), kRetMaxLevel},
        {"unknown card", kLevel, level(999, 43), kRetNoSuchCard},
        {"negative id", kLevel, level(-1, 43), kRetNoSuchCard},
        {"id as text", kLevel, args(R"({"card_id":")" + id(captain) + R"(","add_exp":43})"), kRetParamError},
        {"no add_exp", kLevel, args(R"({"card_id":)" + id(captain) + "}"), kRetParamError},
        {"one-key without pool", kToTop, args(R"({"card_id":)" + id(captain) + "}"), kRetConditions},
        {"one-key at max level", kToTop, args(R"({"card_id":)" + id(atMax) + "}"), kRetMaxLevel},
        {"one-key id as a float", kToTop, args(R"({"card_id":1.5})"), kRetParamError},
    });

    // The pool is now ample and gold is one below the price of leaving level 5 at quality 4, so
    // gold is the only thing that can stop either kind of level-up.
    server.seed([&](RoleEdit& e) {
        e.state().role.set("17", 1000000);
        e.state().role.set("9", levelRow(4, 5, "cost_gold") - 1);
    });
    expectRefusals({
        {"gold one short", kLevel, level(poor, levelRow(4, 5, "cost_exp")), kRetGoldShort},
        {"one-key gold short", kToTop, args(R"({"card_id":)" + id(poor) + "}"), kRetGoldShort},
    });
}

TEST_F(CardRulesTest, OneKeyLevelUpGoesAsFarAsBothGoldAndThePoolReach) {
    // The pool pays exactly three levels (1 -> 4); gold is plenty.
    const int threeLevels = levelRow(3, 1, "cost_exp") + levelRow(3, 2, "cost_exp") + levelRow(3, 3, "cost_exp");
    // The pool gets the price of three steps plus one less than the fourth. The captain must stop
    // at level 4 and keep that remainder, which shows that no part of a step is paid.
    server.seed([&](RoleEdit& e) { e.state().role.set("17", threeLevels + levelRow(3, 4, "cost_exp") - 1); });
    Json::Value data = server.action(kToTop, args(R"({"card_id":)" + id(captain) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(server.card(captain)["4"], 4);
    EXPECT_EQ(data["game_role"]["17"], levelRow(3, 4, "cost_exp") - 1);
    EXPECT_EQ(data["game_role"]["9"], 20000 - levelRow(3, 4, "cost_gold_all"));
    EXPECT_EQ(ints(data["list_card"]["_mod"]), std::vector<int>{captain});

    // Now gold is what runs out: it pays from level 4 up to level 7.
    const int gold = levelRow(3, 7, "cost_gold_all") - levelRow(3, 4, "cost_gold_all");
    server.seed([&](RoleEdit& e) {
        e.state().role.set("17", 1000000);
        e.state().role.set("9", gold + levelRow(3, 7, "cost_gold") - 1);
    });
    ASSERT_EQ(seeds::ret(server.action(kToTop, args(R"({"card_id":)" + id(captain) + "}"))), kRetOk);
    EXPECT_EQ(server.card(captain)["4"], 7);
    EXPECT_EQ(server.role()["9"], levelRow(3, 7, "cost_gold") - 1);

    // With plenty of both it stops at the type's max level, although the
    // level table goes on.
    server.seed([](RoleEdit& e) {
        e.state().role.set("17", 10000000);
        e.state().role.set("9", 10000000);
    });
    ASSERT_EQ(seeds::ret(server.action(kToTop, args(R"({"card_id":)" + id(captain) + "}"))), kRetOk);
    EXPECT_EQ(server.card(captain)["4"], 30);
    // Only the steps from 7 to 30 are paid for. The rest of the ten million stays in the pool even
    // though the table has further rows.
    EXPECT_EQ(server.role()["17"], 10000000 - (levelRow(3, 30, "cost_exp_all") - levelRow(3, 7, "cost_exp_all")));
    EXPECT_EQ(server.card(captain)["7"], hpAt(10013, 30));
}

// ---- quality ------------------------------------------------------------

TEST_F(CardRulesTest, AQualityStepMakesTheCardTheNextTypeAndSpendsItsMaterials) {
    int material = 0, weapon = 0;
    // The step wants another 10013 as material, and the captain is one itself, so a second is
    // added. It wears a weapon to show what becomes of equipment when its wearer is spent.
    server.seed([&](RoleEdit& e) {
        setLevel(e, captain, 30);
        material = seeds::card(e, 10013, 7);
        weapon = seeds::piece(e, 101, material);
    });
    // Taken before the step because the deleted stack can no longer be asked for afterwards; its
    // id is then looked up among these.
    const std::map<int, int> itemsBefore = items();
    const Json::Value data = server.action(kQuality, args(R"({"card_id":)" + id(captain) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(data["game_role"]["9"], 20000 - 5000);  // cost_gold of 10013
    EXPECT_EQ(ints(data["list_card"]["_del"]), std::vector<int>{material});
    EXPECT_EQ(ints(data["list_card"]["_mod"]), std::vector<int>{captain});
    EXPECT_EQ(ints(data["list_equip"]["_mod"]), std::vector<int>{weapon});
    ASSERT_EQ(data["list_item"]["_del"].size(), 1u);  // both type-39 items used: the stack goes
    EXPECT_EQ(itemsBefore.count(data["list_item"]["_del"][0].asInt()), 1u);

    const Json::Value card = server.card(captain);
    EXPECT_EQ(card["2"], 10014);
    EXPECT_EQ(card["4"], 30);  // keeps its level
    EXPECT_EQ(card["7"], hpAt(10014, 30));
    // The spent card is gone altogether: asking for its id yields null rather than an emptied
    // record.
    EXPECT_EQ(server.card(material), Json::Value());
    EXPECT_EQ(equip(weapon)["2"], 0);   // back in the bag
    EXPECT_EQ(equip(weapon)["11"], 1);  // still a piece of position 1
    // The team list carries the card's type as well, so the step has to update that row along with
    // the card.
    EXPECT_EQ(server.list(kTeam, "game_role_card_team")[0]["3"], 10014);
    std::vector<int> skillTypes;
    for (const Json::Value& skill : skillsOf(captain)) skillTypes.push_back(skill["3"].asInt());
    EXPECT_EQ(skillTypes, (std::vector<int>{11, 12}));
    Json::Value handbook(Json::objectValue);
    // The handbook is asked for this one type only, so a size of 1 means that the step entered
    // 10014 there.
    handbook["id_array"].append(10014);
    EXPECT_EQ(server.list(kExhibits, "game_card_exhibit", handbook).size(), 1u);

    // The material's skills left with it, and all of it is in the store.
    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(server.card(captain)["2"], 10014);
    // The edit is used only to read here. The queries list skills by card, so records left behind
    // by the deleted material would not show in any list for the captain.
    server.seed([&](RoleEdit& e) {
        for (const auto& [skillId, skill] : e.state().cardSkills.records())
            EXPECT_NE(skill["1"], material) << "skill " << skillId;
    });
}

TEST_F(CardRulesTest, AQualityStepTakesItemsAcrossStacksAndTwoMaterialsOfOneType) {
    // 10014 -> 10015 costs 20000 gold, two 10013 cards and items 39 x5, 40 x2.
    int card = 0, first = 0, second = 0, small = 0, large = 0, forty = 0;
    // The starting items are dropped first, so the final item map can be compared whole. The two
    // stacks of 39 hold 3 + 4 = 7 where 5 are wanted, so one stack alone cannot pay.
    server.seed([&](RoleEdit& e) {
        seeds::dropItems(e);
        card = seeds::card(e, 10014, 40);
        first = seeds::card(e, 10013, 1);
        second = seeds::card(e, 10013, 1);
        small = seeds::separateItems(e, 39, 3);  // two stacks of one type, as a role saved before may hold
        large = seeds::separateItems(e, 39, 4);
        forty = seeds::items(e, 40, 2);
    });
    const Json::Value data = server.action(kQuality, args(R"({"card_id":)" + id(card) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(ints(data["list_card"]["_del"]), (std::vector<int>{first, second}));
    // The stack of 3 is emptied first and the other gives 2 of its 4, leaving 2. The stack of 40
    // is used up exactly, so a single entry remains in the map.
    EXPECT_EQ(items(), (std::map<int, int>{{large, 2}}));
    EXPECT_EQ(ints(data["list_item"]["_mod"]), std::vector<int>{large});
    EXPECT_EQ(ints(data["list_item"]["_del"]), (std::vector<int>{small, forty}));
    EXPECT_EQ(server.card(card)["2"], 10015);
}

TEST_F(CardRulesTest, AQualityStepIsRefusedUntilEveryCostIsMet) {
    int high = 0, top = 0, low = 0;
    // Each card lacks something different, and the sets use different types so that one card's
    // materials cannot serve another. The fourth argument places a card: 1 in the team, 3 as a
    // guard.
    server.seed([&](RoleEdit& e) {
        setLevel(e, captain, 30);  // a 10013 whose only 10013 would be itself
        high = seeds::card(e, 10034, 40);
        seeds::card(e, 10033, 3);         // one of the two 10033 materials it needs
        top = seeds::card(e, 10016, 60);  // the highest quality of its class
        low = seeds::card(e, 10023, 29);
        seeds::card(e, 10023, 5, 3);  // the only 10023 materials stand in the team
        seeds::card(e, 10023, 5, 1);
    });
    const auto quality = [](int card) { return args(R"({"card_id":)" + id(card) + "}"); };
    // The card at level 29 also has its materials only in the team, yet the answer is the level,
    // so the level is checked before the materials. The captain does not count as its own
    // material, so that case is a shortage and not a card in the team.
    expectRefusals({
        {"two of one type wanted, one owned", kQuality, quality(high), kRetMaterialsShort},
        {"only the card itself is of the material's type", kQuality, quality(captain), kRetMaterialsShort},
        {"no next quality", kQuality, quality(top), kRetMaxLevel},
        {"below max level", kQuality, quality(low), kRetLevelShort},
        {"unknown card", kQuality, quality(0), kRetNoSuchCard},
        {"id as an array", kQuality, args(R"({"card_id":[1]})"), kRetParamError},
    });
    // Raising the level removes the first obstacle, and the same request now reports the second:
    // cards of the right type exist, but all of them are in use.
    server.seed([&](RoleEdit& e) { setLevel(e, low, 30); });
    expectRefusals({{"materials only in the team", kQuality, quality(low), kRetInTeam}});

    int spare = 0;
    // From here the captain's costs are met one at a time. The material is now there and gold is
    // one below the 5000 the step takes.
    server.seed([&](RoleEdit& e) {
        spare = seeds::card(e, 10013, 1);
        e.state().role.set("9", 4999);
    });
    expectRefusals({{"gold one short", kQuality, quality(captain), kRetGoldShort}});
    // Gold is now exact, and one item of type 39 is there where two are wanted.
    server.seed([&](RoleEdit& e) {
        e.state().role.set("9", 5000);
        seeds::dropItems(e);
        seeds::items(e, 39, 1);
    });
    expectRefusals({{"one item short", kQuality, quality(captain), kRetMaterialsShort}});
    // The second item completes the costs. That the same request now succeeds and leaves 0 gold
    // shows that each refusal before it came from the one thing still lacking.
    server.seed([&](RoleEdit& e) { seeds::items(e, 39, 1); });
    const Json::Value data = server.action(kQuality, quality(captain));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(data["game_role"]["9"], 0);
    EXPECT_EQ(ints(data["list_card"]["_del"]), std::vector<int>{spare});
    EXPECT_EQ(data["list_item"]["_del"].size(), 1u);  // both credits went to one stack
}

// ---- skills and natures -------------------------------------------------

TEST_F(CardRulesTest, ASkillUpgradePaysItsCurrentLevelRowAndTouchesTheCard) {
    // Level 10 is the least at which this upgrade is allowed; the next test shows the refusal at
    // 9.
    server.seed([&](RoleEdit& e) { setLevel(e, captain, 10); });
    // The request names the skill by its record id under "0", not by its type under "3". Types
    // repeat between cards, record ids do not.
    const int skill = skillsOf(captain)[0]["0"].asInt();
    // The row of type 11 at level 1, the level the skill has now. As with cards, the upgrade is
    // priced by the level it leaves.
    const Json::Value* row = tables().cardSkill(11, 1);
    const Json::Value data =
        server.action(kSkill, args(R"({"card_id":)" + id(captain) + R"(,"card_skill_id":)" + id(skill) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(data["game_role"]["9"], 20000 - GameTables::value(row, "cost_gold"));
    EXPECT_EQ(data["game_role"]["10"], 100 - GameTables::value(row, "cost_stone"));
    EXPECT_EQ(ints(data["list_card"]["_mod"]), std::vector<int>{captain});
    EXPECT_TRUE(data["list_card"].isMember("_chgs"));
    EXPECT_EQ(skillsOf(captain)[0]["4"], 2);
}

TEST_F(CardRulesTest, ASkillUpgradeIsRefusedForOtherCardsSkillsTopLevelsAndShortCosts) {
    int other = 0, otherSkill = 0, topped = 0, toppedSkill = 0;
    server.seed([&](RoleEdit& e) {
        setLevel(e, captain, 9);  // level 10 wanted
        other = seeds::card(e, 10023, 40);
        topped = seeds::card(e, 10033, 40);
        // The seeded cards bring their skills with them, so the ids are found by looking for the
        // owner under "1". Should a card own several, the last one met is kept.
        for (const auto& [skillId, skill] : e.state().cardSkills.records()) {
            if (skill["1"] == other) otherSkill = skillId;
            if (skill["1"] == topped) toppedSkill = skillId;
        }
        (*e.state().cardSkills.modify(toppedSkill))["4"] = 5;  // the table's last level
    });
    const int mine = skillsOf(captain)[0]["0"].asInt();
    const auto skill = [](int card, int skillId) {
        return args(R"({"card_id":)" + id(card) + R"(,"card_skill_id":)" + id(skillId) + "}");
    };
    // Ownership is tested with a skill that does exist but belongs to another card, and that is a
    // wrong parameter; only an id nobody has answers that there is no such object.
    expectRefusals({
        {"card level short", kSkill, skill(captain, mine), kRetLevelShort},
        {"skill of another card", kSkill, skill(captain, otherSkill), kRetParamError},
        {"unknown skill", kSkill, skill(other, 999), kRetNoSuchObject},
        {"top level", kSkill, skill(topped, toppedSkill), kRetMaxLevel},
        {"skill id as text", kSkill, args(R"({"card_id":)" + id(other) + R"(,"card_skill_id":"1"})"), kRetParamError},
        {"unknown card", kSkill, skill(-7, mine), kRetNoSuchCard},
    });
    // Gold is exactly the 2000 needed and stones are one below 20, so only the stones can refuse.
    // The next block turns this round with 20 stones and 1999 gold.
    server.seed([&](RoleEdit& e) {
        e.state().role.set("10", 19);
        e.state().role.set("9", 2000);
    });
    expectRefusals({{"stone one short", kSkill, skill(other, otherSkill), kRetConditions}});
    server.seed([&](RoleEdit& e) {
        e.state().role.set("10", 20);
        e.state().role.set("9", 1999);
    });
    expectRefusals({{"gold one short", kSkill, skill(other, otherSkill), kRetGoldShort}});
}

TEST_F(CardRulesTest, ANatureUpgradeRaisesOneNatureAndItsGain) {
    server.seed([&](RoleEdit& e) { setLevel(e, captain, 5); });
    // Natures start at level 0, so the first upgrade is paid by row 0, while the gain checked
    // further down comes from row 1, the level reached.
    const Json::Value* row = tables().cardNature(1, 0);  // hp nature at level 0
    const Json::Value data = server.action(kNature, args(R"({"card_id":)" + id(captain) + R"(,"card_nature_type":1})"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    EXPECT_EQ(data["game_role"]["9"], 20000 - GameTables::value(row, "cost_gold"));
    EXPECT_EQ(data["game_role"]["10"], 100 - GameTables::value(row, "req_stone"));
    EXPECT_EQ(data["list_item"]["_mod"].size(), 1u);  // one of the two type-42 items
    const Json::Value card = server.card(captain);
    // Nature n is kept under key 18 + n: the first under "19", the second under "20" and the sixth
    // under "24". The second must still be 0, so only the nature asked for has risen.
    EXPECT_EQ(card["19"], 1);
    EXPECT_EQ(card["20"], 0);
    const int hp = hpAt(10013, 5);
    // add_value counts in ten-thousandths of the base value: 500 on 1000 hp adds 1000 * 500 /
    // 10000 = 50, and the division drops any fraction. The base stays under "7"; "8" holds the
    // sum.
    EXPECT_EQ(card["8"], hp + hp * GameTables::value(tables().cardNature(1, 1), "add_value") / 10000);

    // The sixth nature lives under "24".
    ASSERT_EQ(seeds::ret(server.action(kNature, args(R"({"card_id":)" + id(captain) + R"(,"card_nature_type":6})"))),
              kRetOk);
    EXPECT_EQ(server.card(captain)["24"], 1);
    EXPECT_EQ(items().size(), 2u);  // the type-42 stack is used up and gone
}

TEST_F(CardRulesTest, ANatureUpgradeIsRefusedOutsideItsTableAndWhenCostsAreShort) {
    int topped = 0;
    // Only the third nature, under "21", is at its top level. The second is still free to rise on
    // the same card, and the cost cases below rely on that.
    server.seed([&](RoleEdit& e) {
        setLevel(e, captain, 4);  // level 5 wanted
        topped = seeds::card(e, 10014, 40);
        (*e.state().cards.modify(topped))["21"] = 10;  // the table's last level
    });
    // The type is passed as text so that a case can also send it in quotes, which a number
    // parameter could not express.
    const auto nature = [](int card, const char* type) {
        return args(R"({"card_id":)" + id(card) + R"(,"card_nature_type":)" + type + "}");
    };
    expectRefusals({
        {"card level short", kNature, nature(captain, "1"), kRetLevelShort},
        {"top level", kNature, nature(topped, "3"), kRetMaxLevel},
        {"nature 0", kNature, nature(topped, "0"), kRetParamError},
        {"nature 7", kNature, nature(topped, "7"), kRetParamError},
        {"nature as text", kNature, nature(topped, "\"2\""), kRetParamError},
        {"unknown card", kNature, nature(55, "1"), kRetNoSuchCard},
    });
    server.seed([](RoleEdit& e) { e.state().role.set("10", 9); });
    expectRefusals({{"stone one short", kNature, nature(topped, "2"), kRetConditions}});
    // Stones are filled up again before the items are dropped; otherwise the request would still
    // be refused for its stones.
    server.seed([](RoleEdit& e) {
        e.state().role.set("10", 100);
        seeds::dropItems(e);
    });
    expectRefusals({{"no item", kNature, nature(topped, "2"), kRetMaterialsShort}});
}

// ---- inheritance --------------------------------------------------------

TEST_F(CardRulesTest, InheritanceLevelsTheReceiverByThePooledExperience) {
    int receiver = 0, giver = 0, weapon = 0;
    // The two cards differ in quality, 3 and 4, so using the wrong quality's rows for either the
    // price or the new level would show. The giver also wears a weapon that must survive it.
    server.seed([&](RoleEdit& e) {
        receiver = seeds::card(e, 10013, 10);
        giver = seeds::card(e, 10014, 12);
        weapon = seeds::piece(e, 101, giver);
    });
    // What the inheritance page previews: the giver's accumulated experience
    // at its level, halved and times 3 for quality 4, is the gold; the last
    // quality-3 row the pooled experience reaches is the new level.
    const int given = levelRow(4, 12, "cost_exp_all");
    const int pooled = levelRow(3, 10, "cost_exp_all") + given;
    int expected = 0;
    // Each matching row overwrites the one before, so the result is the last level whose total is
    // covered; this relies on the rows standing in rising order. With totals 100, 200 and 300, a
    // pool of 250 gives the second.
    for (const Json::Value& row : tables().rows("card_level"))
        if (row["quality"] == 3 && row["cost_exp_all"].asInt() <= pooled) expected = row["level"].asInt();
    ASSERT_EQ(expected, 17);  // the table still says what this test was written for

    const Json::Value data = server.action(
        kInherit, args(R"({"card_id":)" + id(receiver) + R"(,"card_id_been_inherit":)" + id(giver) + "}"));
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    // The halving comes before the multiplication and drops the fraction: 101 given would cost 3 *
    // 50 = 150, not 151.
    EXPECT_EQ(data["game_role"]["9"], 20000 - 3 * (given / 2));
    EXPECT_EQ(ints(data["list_card"]["_del"]), std::vector<int>{giver});
    EXPECT_EQ(ints(data["list_card"]["_mod"]), std::vector<int>{receiver});
    EXPECT_EQ(server.card(receiver)["4"], expected);
    EXPECT_EQ(server.card(receiver)["7"], hpAt(10013, expected));
    EXPECT_EQ(server.card(giver), Json::Value());
    EXPECT_EQ(equip(weapon)["2"], 0);

    // A receiver in the team may inherit; it never passes its max level.
    int big = 0;
    // The giver holds far more than one level's worth, so the receiver at 29 would pass its
    // maximum if nothing held it. Quality 6 multiplies by 4, and the role gets exactly that price.
    server.seed([&](RoleEdit& e) {
        setLevel(e, captain, 29);
        big = seeds::card(e, 10016, 60);
        e.state().role.set("9", 4 * (levelRow(6, 60, "cost_exp_all") / 2));
    });
    ASSERT_EQ(seeds::ret(server.action(
                  kInherit, args(R"({"card_id":)" + id(captain) + R"(,"card_id_been_inherit":)" + id(big) + "}"))),
              kRetOk);
    // The level ends at 30 and the gold at 0, so the full price is taken even though most of the
    // experience has nowhere to go.
    EXPECT_EQ(server.card(captain)["4"], 30);
    EXPECT_EQ(server.role()["9"], 0);
}

TEST_F(CardRulesTest, InheritanceIsRefusedForTeamCardsLevelOneGiversAndShortGold) {
    int receiver = 0, giver = 0, fresh = 0, member = 0, guard = 0, full = 0;
    // Gold is one below the price of the level-20 giver, and it stays so for the whole list.
    server.seed([&](RoleEdit& e) {
        receiver = seeds::card(e, 10013, 5);
        giver = seeds::card(e, 10013, 20);
        fresh = seeds::card(e, 10023, 1);
        member = seeds::card(e, 10023, 8, 1);
        guard = seeds::card(e, 10023, 8, 3);
        full = seeds::card(e, 10033, 30);
        e.state().role.set("9", 3 * (levelRow(3, 20, "cost_exp_all") / 2) - 1);
    });
    const auto inherit = [](int to, int from) {
        return args(R"({"card_id":)" + id(to) + R"(,"card_id_been_inherit":)" + id(from) + "}");
    };
    // The card at its maximum is offered the same giver as the first row, so gold is short there
    // too, yet the answer is the maximum level: that check comes before the gold.
    expectRefusals({
        {"gold one short", kInherit, inherit(receiver, giver), kRetGoldShort},
        {"same card twice", kInherit, inherit(giver, giver), kRetParamError},
        {"the captain gives", kInherit, inherit(receiver, captain), kRetCaptain},
        {"a team member gives", kInherit, inherit(receiver, member), kRetInTeam},
        {"a guard gives", kInherit, inherit(receiver, guard), kRetInTeam},
        {"a level-1 card gives", kInherit, inherit(receiver, fresh), kRetLevelShort},
        {"the receiver is at its max level", kInherit, inherit(full, giver), kRetMaxLevel},
        {"unknown giver", kInherit, inherit(receiver, 404), kRetNoSuchCard},
        {"unknown receiver", kInherit, inherit(-3, giver), kRetNoSuchCard},
        {"giver id as text", kInherit, args(R"({"card_id":)" + id(receiver) + R"(,"card_id_been_inherit":"2"})"),
         kRetParamError},
        {"no giver", kInherit, args(R"({"card_id":)" + id(receiver) + "}"), kRetParamError},
    });
}

// ---- sale ---------------------------------------------------------------

TEST_F(CardRulesTest, SoldCardsBringTheGoldOfTheirLevelsAndReturnTheirEquipment) {
    int worn = 0, plain = 0, fresh = 0, weapon = 0;
    server.seed([&](RoleEdit& e) {
        worn = seeds::card(e, 10014, 12);
        plain = seeds::card(e, 10023, 9);
        fresh = seeds::card(e, 10033, 1);  // level 1 is worth nothing
        weapon = seeds::piece(e, 101, worn);
    });
    Json::Value params(Json::objectValue);
    // The order differs from the one in which the cards were made, so the check on _del shows that
    // the reply follows the request and not the ids.
    for (int card : {plain, worn, fresh}) params["card_id_array"].append(card);
    const Json::Value data = server.action(kSell, params);
    ASSERT_EQ(seeds::ret(data), kRetOk) << text(data);
    // Each card is valued by its own quality and level: row 12 of quality 4 and row 9 of quality
    // 3. The level-1 card is sold as well and adds nothing to the sum.
    EXPECT_EQ(data["game_role"]["9"], 20000 + levelRow(4, 12, "cost_gold_all") + levelRow(3, 9, "cost_gold_all"));
    EXPECT_EQ(ints(data["list_card"]["_del"]), (std::vector<int>{plain, worn, fresh}));
    EXPECT_EQ(ints(data["list_equip"]["_mod"]), std::vector<int>{weapon});
    EXPECT_EQ(ints(server.query(kCardIds)["list"]), std::vector<int>{captain});
    const Json::Value piece = equip(weapon);
    EXPECT_EQ(piece["2"], 0);
    EXPECT_EQ(piece["11"], 1);                             // in the bag at its type's position
    EXPECT_EQ(server.card(captain)["8"], hpAt(10013, 1));  // nobody else wears it
}

// The handbook entry of each card type: 2 while the role owns a card of the
// type, 1 once its last one has left; none for a type never owned.
TEST_F(CardRulesTest, HandbookStatesFollowTheCardsAsTheyAreGainedSoldAndStepped) {
    // Asks about four types at once and keys the answers by type. A type without an entry stays
    // out of the map, which tells never owned apart from no longer owned.
    const auto states = [&] {
        Json::Value params(Json::objectValue);
        for (int type : {10013, 10014, 10023, 10033}) params["id_array"].append(type);
        std::map<int, int> byType;
        for (const Json::Value& e : server.list(kExhibits, "game_card_exhibit", params))
            byType[e["2"].asInt()] = e["3"].asInt();
        return byType;
    };
    EXPECT_EQ(states(), (std::map<int, int>{{10013, 2}}));  // the captain, gained with the role

    int sold = 0, kept = 0, material = 0;
    // Two cards of 10033 are made and one of 10023, so that the same sale takes the last card of
    // one type but not of the other. The captain's level and the spare 10013 prepare the quality
    // step further down.
    server.seed([&](RoleEdit& e) {
        sold = seeds::card(e, 10023, 5);
        kept = seeds::card(e, 10033, 5);
        seeds::card(e, 10033, 5);
        material = seeds::card(e, 10013, 7);
        setLevel(e, captain, 30);
    });
    // Seeded cards enter the handbook just like the captain did. If they did not, the sale could
    // not turn a 2 into a 1.
    EXPECT_EQ(states(), (std::map<int, int>{{10013, 2}, {10023, 2}, {10033, 2}}));

    Json::Value sale(Json::objectValue);
    for (int card : {sold, kept}) sale["card_id_array"].append(card);
    ASSERT_EQ(seeds::ret(server.action(kSell, sale)), kRetOk);
    // 10033 still has a card; 10023 had only the one.
    EXPECT_EQ(states(), (std::map<int, int>{{10013, 2}, {10023, 1}, {10033, 2}}));

    // The step turns the captain into 10014 and spends the other 10013.
    ASSERT_EQ(seeds::ret(server.action(kQuality, args(R"({"card_id":)" + id(captain) + "}"))), kRetOk);
    EXPECT_EQ(server.card(material), Json::Value());
    // One action changes two entries: 10013 loses both its cards, one by becoming 10014 and one as
    // material, while 10014 appears for the first time.
    EXPECT_EQ(states(), (std::map<int, int>{{10013, 1}, {10014, 2}, {10023, 1}, {10033, 2}}));

    // The states are in the store.
    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(states(), (std::map<int, int>{{10013, 1}, {10014, 2}, {10023, 1}, {10033, 2}}));
}

TEST_F(CardRulesTest, ASaleIsRefusedWholeForTeamCardsRepeatsAndStrangers) {
    int spare = 0, member = 0, guard = 0;
    // The first card may be sold. Most of the mixed lists below begin with it, so a sale that went
    // through card by card before reaching the bad one would be caught by the snapshot.
    server.seed([&](RoleEdit& e) {
        spare = seeds::card(e, 10013, 9);
        member = seeds::card(e, 10023, 9, 1);
        guard = seeds::card(e, 10033, 9, 3);
    });
    const auto sell = [](const std::string& ids) { return args(R"({"card_id_array":[)" + ids + "]}"); };
    // An empty array is a bad count, while a missing one or a number in its place is a wrong
    // parameter. The repeat has to be refused as well, or one card would be paid for twice.
    expectRefusals({
        {"empty", kSell, sell(""), kRetBadCount},
        {"a repeat", kSell, sell(id(spare) + "," + id(spare)), kRetParamError},
        {"with the captain", kSell, sell(id(spare) + "," + id(captain)), kRetCaptain},
        {"with a team member", kSell, sell(id(member)), kRetInTeam},
        {"with a guard", kSell, sell(id(spare) + "," + id(guard)), kRetInTeam},
        {"with an unknown card", kSell, sell(id(spare) + ",4711"), kRetNoSuchCard},
        {"with a negative id", kSell, sell("-1"), kRetNoSuchCard},
        {"an id as text", kSell, sell(id(spare) + ",\"1\""), kRetParamError},
        {"not an array", kSell, args(R"({"card_id_array":3})"), kRetParamError},
        {"nothing", kSell, args("{}"), kRetParamError},
    });
}

// ---- whose cards --------------------------------------------------------

using CardRulesOwnership = ServerThreadTest;

TEST_F(CardRulesOwnership, EveryCardActionRefusesAnotherAccountsCardAndAConnectionWithoutRole) {
    // This fixture has no server of its own, so the test makes one and names both accounts itself,
    // instead of starting with the single role the other tests get.
    RulesServer server;
    ASSERT_TRUE(server.newRole("one", "One"));
    // The second role is made on a new connection, because the first one already belongs to
    // account one.
    server.reconnect();
    ASSERT_TRUE(server.newRole("two", "Two"));
    int theirs = 0;
    server.seed([&](RoleEdit& e) { theirs = seeds::card(e, 10013, 10); });  // an id role one never had
    const std::string card = std::to_string(theirs);
    // One well-formed request for each of the seven actions. Prices and skill ids need not fit the
    // card, since the lookup of the card has to fail before they matter. The inheritance names the
    // foreign card as the giver.
    const std::vector<std::pair<int, std::string>> requests = {
        {kLevel, R"({"card_id":)" + card + R"(,"add_exp":700})"},
        {kToTop, R"({"card_id":)" + card + "}"},
        {kQuality, R"({"card_id":)" + card + "}"},
        {kSkill, R"({"card_id":)" + card + R"(,"card_skill_id":1})"},
        {kNature, R"({"card_id":)" + card + R"(,"card_nature_type":1})"},
        {kInherit, R"({"card_id":1,"card_id_been_inherit":)" + card + "}"},
        {kSell, R"({"card_id_array":[)" + card + "]}"},
    };

    // The new connection has not logged in yet, so the same requests must first fail for want of
    // an account, whatever card they name.
    server.reconnect();
    for (const auto& [kind, params] : requests) {
        SCOPED_TRACE(params);
        EXPECT_EQ(seeds::ret(server.action(kind, params)), kRetNoAccount);  // not logged in
    }
    ASSERT_EQ(server.login("one"), kRetOk);
    const Json::Value before = server.role();
    for (const auto& [kind, params] : requests) {
        SCOPED_TRACE(params);
        EXPECT_EQ(seeds::ret(server.action(kind, params)), kRetNoSuchCard);
    }
    // Comparing the role shows that the refused requests cost account one nothing. That the card
    // is untouched can only be seen by its owner, hence the login as two afterwards.
    EXPECT_EQ(server.role(), before);
    ASSERT_EQ(server.login("two"), kRetOk);
    EXPECT_EQ(server.card(theirs)["4"], 10);
}

}  // namespace
