// The award applier credits drop rows by drop type and task award rows by
// award type in the caller's edit, and a battle's result shows exactly what
// was credited.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/battle/BattleSides.h"
#include "server/battle/WinRewards.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;
namespace k = gameserver::keys;

namespace {

// Each test starts from a fresh role and works on a table of awards inside one server.seed edit.
// It keeps a copy of the edit's state, puts that copy back before a case that would otherwise see
// an earlier credit, runs the applier, and compares the state after with the copy. The applier's
// effect is read in two places, the role's state and the changes value it returns, and the last
// test compares both with a battle's result record. What stands in the edit when the seed callback
// returns is what the server keeps, so the tests put the copy back at the end too.
constexpr int kCardType = 10013, kItemType = 39, kChipType = 603, kEquipType = 401;

// A type with no stack reads as 0, so a before and after difference also works when the first
// credit creates the stack. The first stack of the type ends the search.
int stackOf(const RecordList& stacks, int type) {
    for (const auto& [id, stack] : stacks.records())
        if (stack[k::stack::kType].asInt() == type) return stack[k::stack::kCount].asInt();
    return 0;
}
// Counts records, not amounts: two pieces of equipment of one type are two records and give 2,
// while a stack of 3 items would count once here. Use stackOf for stacked things.
int countOf(const RecordList& list, const char* key, int value) {
    int count = 0;
    for (const auto& [id, record] : list.records()) count += record[key].asInt() == value;
    return count;
}
// Experience is compared as a total over the levels, because a credit that raises the level need
// not raise the experience balance by the amount credited.
int totalExp(const RoleState& role, const GameTables& tables) { return seeds::totalExp(role.role.value(), tables); }

class AwardApplierTest : public ServerThreadTest {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs on a server that has no
    // role.
    void SetUp() override { ASSERT_TRUE(server.newRole()); }
    RulesServer server;
};

// Each award is checked through the state it leaves and, for most cases, through the changes
// reported for it. The cases share one edit, so their independence rests on the reset at the top
// of the loop.
TEST_F(AwardApplierTest, EachDropTypeCreditsItsOwnThing) {
    using Award = AwardApplier::Award;
    using Check = std::function<void(const RoleState& before, const RoleState& after, const Json::Value& changes)>;
    // Builds the check for a plain balance. The reported change must carry the new total and not
    // the amount added: 100 gold plus 250 has to be reported as 350.
    auto balance = [](const char* key, int amount) -> Check {
        return [key, amount](const RoleState& before, const RoleState& after, const Json::Value& changes) {
            EXPECT_EQ(after.role.get(key), before.role.get(key) + amount);
            EXPECT_EQ(changes[k::member::kRole][key].asInt(), after.role.get(key));
        };
    };
    const GameTables& tables = server.tables();
    // The award literals give drop type, object type and count first; a balance has no object, so
    // its object type is 0. The credited flag sets whether the list of credited awards must hold
    // one entry or none.
    const struct Case {
        const char* name;
        Award award;
        bool credited;
        Check check;
    } cases[] = {
        {"gold", {AwardApplier::kGold, 0, 250, 1}, true, balance(k::role::kGold, 250)},
        {"diamonds", {AwardApplier::kDiamonds, 0, 7, 0}, true, balance(k::role::kDiamonds, 7)},
        {"stone", {AwardApplier::kStone, 0, 12, 0}, true, balance(k::role::kStone, 12)},
        {"card experience to the pool", {AwardApplier::kCardExp, 0, 90, 0}, true, balance(k::role::kCardExp, 90)},
        {"role experience past a level",
         {AwardApplier::kRoleExp, 0, 200, 0},
         true,
         [&](const RoleState& before, const RoleState& after, const Json::Value&) {
             // The amount has to carry a new role past exactly one level. If the level table
             // changes so that 200 is too little or passes two levels, this line fails although
             // the total below still holds.
             EXPECT_EQ(after.role.get(k::role::kLevel), before.role.get(k::role::kLevel) + 1);
             EXPECT_EQ(totalExp(after, tables), totalExp(before, tables) + 200);
         }},
        {"a card with its handbook entry",
         {AwardApplier::kCard, kCardType, 1, 0},
         true,
         [](const RoleState& before, const RoleState& after, const Json::Value& changes) {
             // The size and the count by type are both needed: together they show that one card
             // came in and that it is of the awarded type.
             EXPECT_EQ(after.cards.size(), before.cards.size() + 1);
             EXPECT_EQ(countOf(after.cards, k::card::kType, kCardType),
                       countOf(before.cards, k::card::kType, kCardType) + 1);
             // Exactly 1, not one more than before: the handbook holds one entry for a card type
             // whether or not the role already had such a card.
             EXPECT_EQ(countOf(after.exhibits, k::exhibit::kCardType, kCardType), 1);
             EXPECT_EQ(changes[k::changes::kCards][k::changes::kAdded].size(), 1u);
             // The new card is found as the one whose id the earlier state lacks, so the check
             // does not depend on how ids are given out.
             for (const auto& [id, card] : after.cards.records())
                 if (before.cards.find(id) == nullptr) {
                     EXPECT_GT(card[k::card::kHpTotal].asInt(), 0) << "stats filled";
                 }
         }},
        {"items onto the type's stack",
         {AwardApplier::kItem, kItemType, 3, 0},
         true,
         [](const RoleState& before, const RoleState& after, const Json::Value& changes) {
             // Only the stack's count is compared, so the case holds both for a stack that grows
             // and for one that is created: 0 before must give 3 after.
             EXPECT_EQ(stackOf(after.items, kItemType), stackOf(before.items, kItemType) + 3);
             EXPECT_TRUE(changes.isMember(k::changes::kItems));
         }},
        {"chips onto the type's stack",
         {AwardApplier::kChip, kChipType, 2, 0},
         true,
         [](const RoleState& before, const RoleState& after, const Json::Value& changes) {
             EXPECT_EQ(stackOf(after.chips, kChipType), stackOf(before.chips, kChipType) + 2);
             EXPECT_TRUE(changes.isMember(k::changes::kChips));
         }},
        {"equipment in the bag",
         {AwardApplier::kEquipment, kEquipType, 2, 0},
         true,
         [](const RoleState& before, const RoleState& after, const Json::Value& changes) {
             // A count of 2 makes two separate records here, where two chips only raise the count
             // of one stack.
             EXPECT_EQ(countOf(after.equipment, k::equip::kType, kEquipType),
                       countOf(before.equipment, k::equip::kType, kEquipType) + 2);
             // Wearer 0 marks a piece that no card wears. Both new pieces must have it, so this
             // count rises by 2 as well.
             EXPECT_EQ(countOf(after.equipment, k::equip::kWearer, 0),
                       countOf(before.equipment, k::equip::kWearer, 0) + 2);
             EXPECT_EQ(changes[k::changes::kEquipment][k::changes::kAdded].size(), 2u);
         }},
    };
    // Read before the edit opens, so that the final comparison spans the whole seed call.
    const int goldBefore = server.role()[k::role::kGold].asInt();
    server.seed([&](RoleEdit& edit) {
        // A copy, not a reference: edit.state() is overwritten in each case, and the checks still
        // need the untouched values.
        const RoleState start = edit.state();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            edit.state() = start;
            // The case starts with no recorded changes, so that what is reported can come only
            // from this award.
            edit.state().clearChanges();
            std::vector<Award> credited;
            // The third argument is optional; when given, it receives the awards that were really
            // credited, which is how a dropped award can be told from a credited one.
            const Json::Value changes = AwardApplier::credit(edit, {c.award}, &credited);
            EXPECT_EQ(credited.size(), c.credited ? 1u : 0u);
            c.check(start, edit.state(), changes);
        }
        // Without this the last case's equipment would be saved along with the gold credited next.
        edit.state() = start;
        // What is credited is saved with the caller's edit.
        AwardApplier::credit(edit, {{AwardApplier::kGold, 0, 250, 0}});
    });
    // Exactly one 250 arrives, although the loop credited the same amount in its gold case: a
    // state that was replaced leaves nothing behind.
    EXPECT_EQ(server.role()[k::role::kGold].asInt(), goldBefore + 250);
}

// Follows table rows the whole way, from JSON through ofRow or ofTaskAward to the credit. The two
// kinds number their types differently: drop type 1 is gold, award type 1 is an item.
TEST_F(AwardApplierTest, EveryKindOfDropAndTaskAwardRowCreditsWhatItNames) {
    using Measure = std::function<int(const RoleState&)>;
    auto balance = [](const char* key) -> Measure { return [key](const RoleState& r) { return r.role.get(key); }; };
    // A pointer to member names the list without binding it to one state, so the same measure can
    // be taken from the start state and from the credited one. The captures are copies because the
    // lambda outlives this call's parameters.
    auto listed = [](RecordList RoleState::*list, const char* key, int value) -> Measure {
        return [=](const RoleState& r) { return countOf(r.*list, key, value); };
    };
    auto stacked = [](RecordList RoleState::*list, int type) -> Measure {
        return [=](const RoleState& r) { return stackOf(r.*list, type); };
    };
    // The gain is the difference in one measured value. A gain of 0 marks a row that must leave
    // that value alone, as award type 8 does with gold.
    const struct Case {
        const char* row;
        bool taskAward;
        Measure measure;
        int gained;
    } cases[] = {
        {R"({"id":7,"drop_type":1,"object_type":0,"object_count":250})", false, balance(k::role::kGold), 250},
        {R"({"id":7,"drop_type":2,"object_type":0,"object_count":9})", false, balance(k::role::kDiamonds), 9},
        {R"({"id":7,"drop_type":3,"object_type":0,"object_count":12})", false, balance(k::role::kStone), 12},
        {R"({"id":7,"drop_type":4,"object_type":0,"object_count":30})", false, balance(k::role::kExp), 30},
        {R"({"id":7,"drop_type":5,"object_type":0,"object_count":90})", false, balance(k::role::kCardExp), 90},
        {R"({"id":7,"drop_type":20,"object_type":10013,"object_count":1})", false,
         listed(&RoleState::cards, k::card::kType, kCardType), 1},
        {R"({"id":7,"drop_type":30,"object_type":39,"object_count":3})", false, stacked(&RoleState::items, kItemType),
         3},
        {R"({"id":7,"drop_type":40,"object_type":603,"object_count":2})", false, stacked(&RoleState::chips, kChipType),
         2},
        {R"({"id":7,"drop_type":50,"object_type":401,"object_count":2})", false,
         listed(&RoleState::equipment, k::equip::kType, kEquipType), 2},
        {R"({"id":7,"award_type":1,"object_type":39,"object_count":4,"task_id":101})", true,
         stacked(&RoleState::items, kItemType), 4},
        {R"({"id":7,"award_type":2,"object_type":10013,"object_count":1,"task_id":101})", true,
         listed(&RoleState::cards, k::card::kType, kCardType), 1},
        {R"({"id":7,"award_type":3,"object_type":0,"object_count":100,"task_id":101})", true,
         balance(k::role::kPrestige), 100},
        {R"({"id":7,"award_type":4,"object_type":0,"object_count":30,"task_id":101})", true,
         balance(k::role::kRelationPoints), 30},
        {R"({"id":7,"award_type":5,"object_type":0,"object_count":30,"task_id":101})", true,
         balance(k::role::kDiamonds), 30},
        {R"({"id":7,"award_type":6,"object_type":0,"object_count":1000,"task_id":101})", true, balance(k::role::kGold),
         1000},
        {R"({"id":7,"award_type":7,"object_type":0,"object_count":150,"task_id":101})", true, balance(k::role::kStone),
         150},
        // A task award's type is not a drop type: 4 is friend points, not role experience.
        {R"({"id":7,"award_type":4,"object_type":0,"object_count":30,"task_id":101})", true, balance(k::role::kExp), 0},
        {R"({"id":7,"award_type":8,"object_type":0,"object_count":30,"task_id":101})", true, balance(k::role::kGold),
         0},
    };
    server.seed([&](RoleEdit& edit) {
        const RoleState start = edit.state();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.row);
            edit.state() = start;
            const Json::Value row = parsed(c.row);
            // The two readers must not be swapped: a task row has its type under "award_type", a
            // drop row under "drop_type". The flag in the case picks the right one.
            const AwardApplier::Award award = c.taskAward ? AwardApplier::ofTaskAward(row) : AwardApplier::ofRow(row);
            EXPECT_EQ(award.row, c.taskAward ? 0 : 7) << "only a drop row is named in a battle result";
            AwardApplier::credit(edit, {award});
            // The same measure is taken from both states, so the expected number does not depend
            // on what a new role starts with.
            EXPECT_EQ(c.measure(edit.state()) - c.measure(start), c.gained);
        }
        edit.state() = start;
    });
}

// bagRefusal only answers whether a list of awards fits. Nothing is credited in this test, so the
// number of cards stays the same through all cases.
TEST_F(AwardApplierTest, AClaimWithMoreCardsThanFreeSlotsIsRefused) {
    using Award = AwardApplier::Award;
    // One award of two cards and two awards of one card must weigh the same: each needs 2 slots,
    // so each is refused when 1 is free.
    const Award card{AwardApplier::kCard, kCardType, 1, 0}, twoCards{AwardApplier::kCard, kCardType, 2, 0};
    const Award gold{AwardApplier::kGold, 0, 100, 0};
    // Gold needs no slot, so it passes with a full bag, but next to a card that does not fit the
    // whole list is refused.
    const struct Case {
        int freeSlots;
        std::vector<Award> awards;
        int refusal;
    } cases[] = {
        {0, {gold}, kRetOk},          {0, {gold, card}, kRetBagFull},
        {1, {card}, kRetOk},          {1, {card, card}, kRetBagFull},
        {1, {twoCards}, kRetBagFull}, {2, {twoCards, gold}, kRetOk},
    };
    server.seed([&](RoleEdit& edit) {
        const RoleState start = edit.state();
        RoleState& role = edit.state();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.freeSlots);
            // The limit is set from the cards now held: with 3 cards and 1 free slot it becomes 4.
            // Each case overwrites it, so the state needs no reset inside the loop.
            role.detail.set(k::detail::kMaxCards, static_cast<int>(role.cards.size()) + c.freeSlots);
            EXPECT_EQ(AwardApplier::bagRefusal(role, c.awards), c.refusal);
        }
        // Keeps the altered card limit from being saved with the edit.
        edit.state() = start;
    });
}

// An award that cannot be credited is passed over without an error, so a caller learns of it only
// from its absence in the credited list.
TEST_F(AwardApplierTest, WhatCannotBeCreditedIsLeftOutAndChangesNothing) {
    using Award = AwardApplier::Award;
    const struct Case {
        const char* name;
        Award award;
        bool fullBag;
    } cases[] = {
        {"a card into a full bag", {AwardApplier::kCard, kCardType, 1, 0}, true},
        {"a card type that does not exist", {AwardApplier::kCard, 4242, 1, 0}, false},
        {"an item type that does not exist", {AwardApplier::kItem, 4242, 1, 0}, false},
        {"a chip that does not exist", {AwardApplier::kChip, 4242, 1, 0}, false},
        {"equipment that does not exist", {AwardApplier::kEquipment, 4242, 1, 0}, false},
        {"an unknown drop type", {77, 0, 5, 0}, false},
        {"no count", {AwardApplier::kGold, 0, 0, 0}, false},
        {"gold past the largest balance", {AwardApplier::kGold, 0, 2147483647, 0}, false},
    };
    server.seed([&](RoleEdit& edit) {
        RoleState start = edit.state();
        edit.state().role.add(k::role::kGold, 10);  // so the largest balance is passed
        // The copy is taken again so that the added gold survives the reset in each case. With at
        // least 10 held, 2147483647 more would go past the largest int.
        start = edit.state();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            edit.state() = start;
            // A limit equal to the number of cards held leaves no free slot.
            if (c.fullBag) edit.state().detail.set(k::detail::kMaxCards, static_cast<int>(edit.state().cards.size()));
            edit.state().clearChanges();
            std::vector<Award> credited;
            const Json::Value changes = AwardApplier::credit(edit, {c.award}, &credited);
            EXPECT_TRUE(credited.empty());
            EXPECT_EQ(edit.state().cards.size(), start.cards.size());
            // The whole role record is compared, so a credit that went to the wrong balance would
            // show here too.
            EXPECT_EQ(edit.state().role.value(), start.role.value());
            EXPECT_FALSE(changes.isMember(k::changes::kCards));
            EXPECT_FALSE(changes.isMember(k::changes::kItems));
            EXPECT_FALSE(changes.isMember(k::changes::kChips));
            EXPECT_FALSE(changes.isMember(k::changes::kEquipment));
        }
        edit.state() = start;
    });
}

// Ties three things together for each roll: the result record, the drop rows it names and the
// state afterwards. The expected state is built from the record alone, so anything credited but
// not shown, or shown but not credited, breaks a sum.
TEST_F(AwardApplierTest, AWinCreditsExactlyItsResultAndALossNothing) {
    // Only the enemy stages are filled in; no player team is built for this test.
    BattleSides sides;
    sides.addInstanceEnemy(server.tables(), 1011);
    ASSERT_EQ(sides.stages.size(), 2u);
    // Rolls at both ends of every drop row of drop 1011, and past them all.
    const std::vector<int> rolls = {0, 3499, 3500, 4999, 5000, 7000, 8500, 9999, 10000};
    server.seed([&](RoleEdit& edit) {
        const RoleState start = edit.state();
        const GameTables& tables = edit.tables();
        for (int roll : rolls) {
            SCOPED_TRACE("roll " + std::to_string(roll));
            edit.state() = start;
            int asked = 0;
            // The roll is passed in as a function, which lets the test choose the drop and count
            // how often one is asked for.
            const WinRewards::Result won = WinRewards::close(edit, sides, 3, 2, true, [&](int bound) {
                ++asked;
                EXPECT_EQ(bound, 10000);
                return roll;
            });
            // One roll for the whole battle, although it has two stages.
            EXPECT_EQ(asked, 1);
            const Json::Value& r = won.record;
            const RoleState& after = edit.state();
            EXPECT_EQ(r["rst"].asInt(), 1);
            EXPECT_EQ(r["g"].asInt(), 800);  // both stages' award_gold
            EXPECT_EQ(r["stn"].asInt(), 4);
            EXPECT_EQ(r["r_ex"].asInt(), 40);
            EXPECT_EQ(r["c_ex"].asInt(), 120);
            // The sums start from the battle's own awards because a drop can go to the same
            // balance: 800 gold and a gold drop of 100 would have to raise the role's gold by 900.
            int gold = r["g"].asInt(), cardExp = r["c_ex"].asInt(), items = 0, chips = 0, pieces = 0;
            // The rows cover 0 to 9999, so a roll of 10000 matches none and the list stays empty.
            ASSERT_EQ(r["d_o_l"].size(), roll < 10000 ? 1u : 0u);
            for (const Json::Value& drop : r["d_o_l"]) {
                const Json::Value* row = tables.find("drop_object", "id", drop["drp"].asInt());
                ASSERT_NE(row, nullptr);
                // A row's range includes its start and excludes its end: a row from 0 to 3500
                // would take 3499 and leave 3500 to the next one.
                EXPECT_LE(GameTables::value(row, "start_prob"), roll);
                EXPECT_GT(GameTables::value(row, "end_prob"), roll);
                EXPECT_EQ(drop["cnt"].asInt(), GameTables::value(row, "object_count"));
                const int type = GameTables::value(row, "drop_type"), count = drop["cnt"].asInt();
                gold += type == AwardApplier::kGold ? count : 0;
                cardExp += type == AwardApplier::kCardExp ? count : 0;
                items += type == AwardApplier::kItem ? count : 0;
                chips += type == AwardApplier::kChip ? count : 0;
                pieces += type == AwardApplier::kEquipment ? count : 0;
            }
            EXPECT_EQ(after.role.get(k::role::kGold), start.role.get(k::role::kGold) + gold);
            EXPECT_EQ(after.role.get(k::role::kStone), start.role.get(k::role::kStone) + r["stn"].asInt());
            EXPECT_EQ(after.role.get(k::role::kCardExp), start.role.get(k::role::kCardExp) + cardExp);
            EXPECT_EQ(totalExp(after, tables), totalExp(start, tables) + r["r_ex"].asInt());
            // Counts are summed over all stacks, so the check needs no object type and works
            // whether a drop adds to an old stack or opens a new one.
            int itemsBefore = 0, itemsAfter = 0, chipsBefore = 0, chipsAfter = 0;
            for (const auto& [id, s] : start.items.records()) itemsBefore += s[k::stack::kCount].asInt();
            for (const auto& [id, s] : after.items.records()) itemsAfter += s[k::stack::kCount].asInt();
            for (const auto& [id, s] : start.chips.records()) chipsBefore += s[k::stack::kCount].asInt();
            for (const auto& [id, s] : after.chips.records()) chipsAfter += s[k::stack::kCount].asInt();
            EXPECT_EQ(itemsAfter, itemsBefore + items);
            EXPECT_EQ(chipsAfter, chipsBefore + chips);
            EXPECT_EQ(after.equipment.size(), start.equipment.size() + pieces);
            // The reported balance is the final one, with the battle's gold and any gold drop both
            // in it.
            EXPECT_EQ(won.changes[k::member::kRole][k::role::kGold].asInt(), after.role.get(k::role::kGold));
        }

        edit.state() = start;
        // The same sides, now lost. The roll function reports a failure if it is called at all;
        // its return value is there only because an int is required.
        const WinRewards::Result lost = WinRewards::close(edit, sides, 3, 2, false, [](int) {
            ADD_FAILURE() << "a loss rolls no drop";
            return 0;
        });
        EXPECT_EQ(lost.record["rst"].asInt(), 0);
        for (const char* key : {"g", "stn", "r_ex", "c_ex"}) EXPECT_EQ(lost.record[key].asInt(), 0) << key;
        EXPECT_EQ(lost.record["d_o_l"].size(), 0u);
        // A loss reports no changes at all, not a set of zero ones.
        EXPECT_TRUE(lost.changes.empty());
        EXPECT_EQ(edit.state().role.value(), start.role.value());
        edit.state() = start;
    });
}

}  // namespace
