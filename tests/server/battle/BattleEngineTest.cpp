// The battle engine decides every stage from the tables, the two sides and
// the battle's seed: the same inputs give the same stream byte for byte,
// and every stream is one the client can play back.
#include <gtest/gtest.h>
#include <algorithm>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "server/base/JsonText.h"
#include "server/battle/BattleBody.h"
#include "server/battle/BattleEngine.h"
#include "server/battle/BattleSides.h"
#include "server/battle/BattleTeams.h"

using namespace gameserver;
using battleteams::kCaptain;
using battleteams::kGuard;
using battleteams::kMember;

namespace {

// Battles are decided for a fixed team against the stages of a node, and the resulting actions are
// read as the client would read them. BattleSides holds both teams, BattleEngine is built over the
// tables and those sides, and decideStage returns one stage's steps, whether it was won and the
// anger left. That anger is a plain argument, so carrying it into the next stage is up to the
// caller. One test replays the actions against its own small model of HP, skips and anger, while
// the others fix the union skill, the durations, the positions and the battle body.
constexpr int kFirstNode = 1011;  // the first story node: two stages
// The hero node of the last story section: three stages, the even team's
// match; every enemy of its first stage has more HP than union skill 1 takes.
constexpr int kEvenNode = 3033;
// Kept the same in every call, so that two runs differ only in what a test changes on purpose.
constexpr int kBattle = 9;

// The tables are loaded once for the suite and shared by its tests, which only read them. Changes
// to the sides are made on each test's own copy.
class BattleEngineTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables_ = new GameTables();
        std::string error;
        // A failed load is fatal here, with the loader's own message.
        ASSERT_TRUE(tables_->load(GameTables::defaultDir(), error)) << error;
    }
    static void TearDownTestSuite() {
        delete tables_;
        tables_ = nullptr;
    }

    // The player's side comes first and the enemy stages are added to it. A node that does not
    // exist adds no stages, so a test that needs them must pick a real one.
    static BattleSides sides(const std::vector<battleteams::Member>& members, int node = kEvenNode) {
        BattleSides sides = BattleSides::ofRole(battleteams::role(members), *tables_);
        sides.addInstanceEnemy(*tables_, node);
        return sides;
    }

    // Every stage of the battle as one text, the player's anger carried on.
    static std::string stream(const BattleSides& sides, uint64_t seed) {
        const BattleEngine engine(*tables_, sides);
        std::string text;
        int anger = 0;
        // Stages are decided in order because each needs the anger the previous one ended with.
        for (size_t stage = 0; stage < sides.stages.size(); ++stage) {
            const BattleEngine::Outcome outcome = engine.decideStage(static_cast<int>(stage), seed, kBattle, anger);
            for (const BattleEngine::Step& step : outcome.steps) text += JsonText::write(step.action) + "\n";
            // A lost stage ends the battle, so the text stops there and later stages are not
            // decided.
            if (!outcome.won) break;
            anger = outcome.anger;
        }
        return text;
    }

    // The full HP of an NPC card kind, from its row.
    static int npcHp(int type) { return GameTables::value(tables_->find("npc_card_type", "id", type), "hp"); }

    static GameTables* tables_;
};

// A static member that is not inline needs this definition outside its class.
GameTables* BattleEngineTest::tables_ = nullptr;

// The second text comes from sides built anew, so equality cannot rest on state kept in the first
// object. The check for an empty text matters because two empty ones would be equal.
TEST_F(BattleEngineTest, TheSameSeedGivesTheSameBytesAnotherSeedDiffers) {
    const BattleSides even = sides(battleteams::evenTeam());
    const std::string first = stream(even, 42);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, stream(sides(battleteams::evenTeam()), 42));
    EXPECT_NE(first, stream(even, 43));
}

// What the client knows of a card while it plays a stage back.
struct Seen {
    // full is the ceiling a heal may reach; skips is how many of its own turns the card still has
    // to sit out.
    int hp = 0, full = 0, skips = 0;
};

// Replays each stage from the sides alone and checks every action before applying it, so the model
// always holds what the actions so far have said.
TEST_F(BattleEngineTest, EveryStreamOverManySeedsIsOneTheClientCanPlay) {
    const BattleSides even = sides(battleteams::evenTeam());
    const BattleEngine engine(*tables_, even);
    int wins = 0, losses = 0;
    for (uint64_t seed = 1; seed <= 150; ++seed) {
        for (int stage = 0; stage < static_cast<int>(even.stages.size()); ++stage) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " stage " + std::to_string(stage));
            // Keyed by side and position, with 1 for the player and 2 for the enemy. The map is
            // rebuilt for each stage, so the player's cards start every stage at full HP.
            std::map<std::pair<int, int>, Seen> cards;
            for (const BattleFighter& f : even.player) cards[{1, f.position}] = {f.fullHp, f.fullHp, 0};
            for (const BattleFighter& f : even.stages[stage].enemies) {
                ASSERT_GE(f.position, 0);
                ASSERT_LT(f.position, 5);  // the templates have five points
                cards[{2, f.position}] = {f.fullHp, f.fullHp, 0};
            }
            // Holds the map by reference, so each call counts the cards standing after the actions
            // applied so far.
            auto standing = [&](int side) {
                int count = 0;
                for (const auto& [key, seen] : cards) count += key.first == side && seen.hp > 0;
                return count;
            };
            const BattleEngine::Outcome outcome = engine.decideStage(stage, seed, kBattle, 0);
            ASSERT_FALSE(outcome.steps.empty());
            // Action numbers start at 1 again in each stage, and the anger starts at the 0 that
            // was passed in.
            int number = 0, anger = 0;
            for (const BattleEngine::Step& step : outcome.steps) {
                const Json::Value& a = step.action;
                // Asked before the action is applied: the blow that fells the last card is
                // allowed, anything after it is not.
                ASSERT_TRUE(standing(1) > 0 && standing(2) > 0) << "an action after the stage was over";
                EXPECT_EQ(a["n_n"].asInt(), ++number);
                EXPECT_GE(step.seconds, 0.3);
                const int side = a["sid"].asInt();
                // Checked before the lookup below, since operator[] on a map would quietly add a
                // card that is not on the field.
                ASSERT_EQ(cards.count({side, a["po"].asInt()}), 1u) << "an actor off its side's template";
                Seen& actor = cards[{side, a["po"].asInt()}];
                EXPECT_GT(actor.hp, 0) << "a fallen card acts";
                const int kind = a["tp"].asInt();
                // Kind 4 is the turn of a stunned card and uses up one skip. Any other kind needs
                // the skips to be at 0.
                if (kind == 4) {
                    EXPECT_GT(actor.skips, 0) << "a skip of a card that was not stunned";
                    --actor.skips;
                } else {
                    EXPECT_EQ(actor.skips, 0) << "a stunned card acts";
                }
                // Only the player's real actions add anger, 20 each, so five of them fill it from
                // 0. Enemy actions and skips repeat the value unchanged.
                if (side == 1 && kind != 4) anger = std::min(100, anger + 20);
                EXPECT_EQ(a["ang"].asInt(), anger);
                // The flag is 1 only when the action has more than one target.
                EXPECT_EQ(a["bstst"].asInt(), a["tar_l"].size() > 1 ? 1 : 0);
                for (const Json::Value& t : a["tar_l"]) {
                    ASSERT_EQ(cards.count({a["t_sid"].asInt(), t["po"].asInt()}), 1u) << "a target off the field";
                    Seen& target = cards[{a["t_sid"].asInt(), t["po"].asInt()}];
                    EXPECT_GT(target.hp, 0) << "a fallen card is targeted";
                    EXPECT_GE(t["dam"].asInt(), 0);
                    EXPECT_GE(t["hp"].asInt(), 0);
                    EXPECT_LE(t["hp"].asInt(), target.full);
                    // Nothing in the action says that it heals; it follows from the targets being
                    // on the actor's own side.
                    const bool healing = a["t_sid"].asInt() == side;
                    // A heal reports what it really restored: a card at 950 of 1000 healed by 200
                    // must show 50. Damage is not cut down: a card with 30 HP hit for 100 shows
                    // 100 and falls to 0.
                    if (healing)
                        EXPECT_EQ(t["hp"].asInt(), target.hp + t["dam"].asInt());
                    else
                        EXPECT_EQ(t["hp"].asInt(), std::max(0, target.hp - t["dam"].asInt()));
                    target.hp = t["hp"].asInt();
                    // Stuns do not add up; the longer one counts. A card with 2 skips left that is
                    // stunned for 1 keeps 2.
                    if (t["b_ty"].asInt() == 1) target.skips = std::max(target.skips, t["b_rd"].asInt());
                }
            }
            // The outcome's anger must match the last action's, because the next stage is started
            // with it.
            EXPECT_EQ(outcome.anger, anger);
            if (outcome.won) {
                EXPECT_EQ(standing(2), 0) << "a win with an enemy standing";
                ++wins;
            } else {
                ++losses;
                // A loss ends this seed's battle, so its later stages are not decided.
                break;
            }
        }
    }
    // The even team meets both ends, so both are checked.
    EXPECT_GT(wins, 0);
    EXPECT_GT(losses, 0);
}

// Decides the same stage twice, without and with the union skill, and compares the two. Up to the
// skill both runs must be equal; after it they may part.
TEST_F(BattleEngineTest, TheUnionSkillIsTheNextActionAndTheRestIsDecidedAgain) {
    const BattleSides even = sides(battleteams::evenTeam());
    const BattleEngine engine(*tables_, even);
    const BattleEngine::Outcome plain = engine.decideStage(0, 5, kBattle, 0);
    // A count, not an index: if the action at index 4 is the first to read 100, full is 5. The
    // skill then lands at index 5, right after it.
    int full = -1;  // actions sent when the anger first reads 100
    for (size_t i = 0; i < plain.steps.size() && full < 0; ++i)
        if (plain.steps[i].action["ang"].asInt() == 100) full = static_cast<int>(i) + 1;
    ASSERT_GT(full, 0);
    // The stage has to go on after that action, otherwise there would be no place left for the
    // skill.
    ASSERT_LT(full, static_cast<int>(plain.steps.size()));

    // The list names each moment by the number of actions already sent, and unions tells how many
    // of them were taken in.
    const BattleEngine::Outcome taken = engine.decideStage(0, 5, kBattle, 0, {full});
    EXPECT_EQ(taken.unions, 1);
    for (int i = 0; i < full; ++i)
        EXPECT_EQ(JsonText::write(taken.steps[i].action), JsonText::write(plain.steps[i].action)) << i;
    const Json::Value& skill = taken.steps[full].action;
    EXPECT_EQ(skill["tp"].asInt(), 1);
    EXPECT_EQ(skill["sid"].asInt(), 1);
    EXPECT_EQ(skill["po"].asInt(), even.captainPosition);
    // Using the skill spends all the anger.
    EXPECT_EQ(skill["ang"].asInt(), 0);
    EXPECT_EQ(skill["t_sid"].asInt(), 2);  // union skill 1 strikes the enemy
    // Every enemy still standing, in position order, from the HP it was left with.
    std::map<int, int> enemyHp;  // by position
    // The enemy's HP is rebuilt from full HP and the last value each action reported. The map
    // keeps the positions sorted, which gives the order the targets are expected in.
    for (const BattleFighter& f : even.stages[0].enemies) enemyHp[f.position] = f.fullHp;
    for (int i = 0; i < full; ++i)
        if (plain.steps[i].action["t_sid"].asInt() == 2)
            for (const Json::Value& t : plain.steps[i].action["tar_l"]) enemyHp[t["po"].asInt()] = t["hp"].asInt();
    const int amount = GameTables::value(tables_->roleSkillLevel(1, 1), "add_value");
    std::vector<std::pair<int, int>> expected, struck;  // (position, HP after)
    // A fallen enemy is no target and is left out of the expected list; a standing one with less
    // HP than the amount ends at 0.
    for (const auto& [position, hp] : enemyHp)
        if (hp > 0) expected.emplace_back(position, std::max(0, hp - amount));
    for (const Json::Value& t : skill["tar_l"]) struck.emplace_back(t["po"].asInt(), t["hp"].asInt());
    EXPECT_EQ(struck, expected);
    EXPECT_EQ(skill["n_n"].asInt(), full + 1);
    // From there the anger counts up from 0 again.
    if (static_cast<int>(taken.steps.size()) > full + 1) {
        // One action can add at most 20 to the emptied anger, so it cannot read 100 so soon.
        EXPECT_LT(taken.steps[full + 1].action["ang"].asInt(), 100);
    }

    // Below 100 anger, or once a side has fallen, nothing is taken in.
    for (int at : {0, full - 1, static_cast<int>(plain.steps.size())}) {
        const BattleEngine::Outcome refused = engine.decideStage(0, 5, kBattle, 0, {at});
        EXPECT_EQ(refused.unions, 0) << at;
        EXPECT_EQ(refused.steps.size(), plain.steps.size()) << at;
    }
}

// Both skills go through the same path; the row of the role's skill alone decides which side is
// the target.
TEST_F(BattleEngineTest, TheUnionSkillStrikesTheEnemyOrHealsThePlayerByItsRow) {
    const struct Case {
        const char* name;
        int roleSkill;
        int targetSide;
    } cases[] = {
        {"union skill 1 strikes", 1, 2},
        {"union skill 2 heals", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BattleSides even = sides(battleteams::evenTeam());
        // The skill is set on the sides before the engine is built over them.
        even.roleSkill = c.roleSkill;
        even.roleSkillLevel = 1;
        const BattleEngine engine(*tables_, even);
        // Full anger from the start: the skill comes first, before any hit.
        const BattleEngine::Outcome taken = engine.decideStage(0, 11, kBattle, 100, {0});
        ASSERT_EQ(taken.unions, 1);
        const Json::Value& skill = taken.steps[0].action;
        EXPECT_EQ(skill["tp"].asInt(), 1);
        EXPECT_EQ(skill["t_sid"].asInt(), c.targetSide);
        const int amount = GameTables::value(tables_->roleSkillLevel(c.roleSkill, 1), "add_value");
        // With an amount of 0 a strike and a heal would look the same, and the checks below would
        // show nothing.
        ASSERT_GT(amount, 0);
        const auto& team = c.targetSide == 2 ? even.stages[0].enemies : even.player;
        // Nobody has been hurt yet, so the whole team must be targeted, in the same order as its
        // list.
        ASSERT_EQ(skill["tar_l"].size(), team.size());
        for (Json::ArrayIndex i = 0; i < team.size(); ++i) {
            const Json::Value& t = skill["tar_l"][i];
            // Everyone is at full HP: a strike deals the amount (a weaker
            // card falls to 0), and a heal adds nothing.
            EXPECT_EQ(t["dam"].asInt(), c.targetSide == 2 ? amount : 0);
            EXPECT_EQ(t["hp"].asInt(), c.targetSide == 2 ? std::max(0, team[i].fullHp - amount) : team[i].fullHp);
        }
    }
}

// The duration is the sum of the effect row's song, fly and hit times, raised to 0.3 when it is
// less. A missing row counts as no time, so it also gives 0.3.
TEST_F(BattleEngineTest, EachActionLastsItsEffectRowsTimesAtLeastAThirdOfASecond) {
    const BattleSides even = sides(battleteams::evenTeam());
    const BattleEngine engine(*tables_, even);
    // A skill is timed through its skill type, the attack and union cases through the effect row
    // given directly; the unused one is 0.
    const struct Case {
        const char* name;
        int kind, skillType, effectRow;
        double seconds;
    } cases[] = {
        {"a skip has no effect row", 4, 0, 0, 0.3},
        {"an attack of effect 1 (hit 0.2 s) is floored", 2, 0, 1, 0.3},
        {"an attack of effect 2: fly 0.3 + hit 0.1", 2, 0, 2, 0.4},
        {"skill 11: song 0.5 + fly 0.4 + hit 0.3", 3, 11, 0, 1.2},
        {"union skill effect 201: song 0.8 + hit 0.4", 1, 0, 201, 1.2},
        {"an attack of no effect row", 2, 0, 999, 0.3},
    };
    // The double comparison allows a few units of rounding, which a sum such as 0.3 + 0.1 needs.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(engine.seconds(c.kind, c.skillType, c.effectRow), c.seconds) << c.name;
}

// Covers how places and table columns turn into positions counted from 0, for both sides.
TEST_F(BattleEngineTest, TheSidesStandAtTheirTemplatePoints) {
    // Places 1, 3 and 0 (a place with no point), a guard left out.
    const BattleSides built = sides({{10013, 3, kMember, 11, 100, 1, 1, 1},
                                     {10023, 1, kCaptain, 0, 100, 1, 1, 1},
                                     {10033, 0, kMember, 0, 100, 1, 1, 1},
                                     {10045, 7, kGuard, 0, 100, 1, 1, 1}},
                                    kFirstNode);
    std::vector<std::pair<int, int>> placed;  // (position, card type)
    for (const BattleFighter& f : built.player) placed.emplace_back(f.position, f.type);
    // Place N stands at position N - 1, so places 1 and 3 give 0 and 2. The card with place 0
    // takes the point left free, 1, and the list is ordered by position, not by the order given.
    EXPECT_EQ(placed, (std::vector<std::pair<int, int>>{{0, 10023}, {1, 10033}, {2, 10013}}));
    EXPECT_EQ(built.captainPosition, 0);
    // Index 2 is the card given first above, so its skill must have moved with it when the list
    // was ordered.
    EXPECT_EQ(built.player[2].skillType, 11);
    EXPECT_EQ(built.player[2].attackEffect, 1);

    // The node's NPC stages in "state_index" order, card_type_N at N - 1.
    ASSERT_EQ(built.stages.size(), 2u);
    EXPECT_EQ(built.npc, 1011);
    EXPECT_EQ(built.stages[0].row, 10111);
    EXPECT_EQ(built.stages[1].row, 10112);
    std::vector<std::pair<int, int>> enemies;
    for (const BattleFighter& f : built.stages[1].enemies) enemies.emplace_back(f.position, f.type);
    EXPECT_EQ(enemies, (std::vector<std::pair<int, int>>{{0, 50001}, {1, 50002}, {2, 50003}, {3, 50004}}));
    EXPECT_EQ(built.stages[1].enemies[1].fullHp, npcHp(50002));
    // If both kinds had equal HP, the check above would pass even with the rows mixed up.
    EXPECT_NE(npcHp(50002), npcHp(50001)) << "the HP tells the kinds apart";

    EXPECT_TRUE(sides(battleteams::evenTeam(), 4242).stages.empty()) << "a node that does not exist";
}

// Builds the body for stage 0 and stage 1 of the same battle; comparing them shows which parts
// grow with the stage and which stay.
TEST_F(BattleEngineTest, TheBodyHoldsOneEnemyListPerStageSoFarTheCurrentLast) {
    const BattleSides even = sides(battleteams::evenTeam(), kFirstNode);
    // The head carries what the sides do not know: the battle's number, its type, the node and the
    // role.
    BattleBody::Head head;
    head.battle = kBattle;
    head.type = 2;
    head.node = kFirstNode;
    head.role = 5;
    head.name = "Hero";
    const Json::Value first = BattleBody::build(head, even, 0);
    const Json::Value second = BattleBody::build(head, even, 1);
    EXPECT_EQ(first["dr"]["s_c"].size(), 1u);
    ASSERT_EQ(second["dr"]["s_c"].size(), 2u);
    EXPECT_EQ(first["dr"]["sg_i"].asInt(), 10111);
    EXPECT_EQ(second["dr"]["sg_i"].asInt(), 10112);
    // The stage argument counts from 0 but this field counts from 1, so stage 1 is sent as 2.
    EXPECT_EQ(second["dr"]["curr_s"].asInt(), 2);
    // The newest list comes last, so index 1 holds the four enemies of the second stage.
    EXPECT_EQ(second["dr"]["s_c"][1].size(), 4u);
    EXPECT_EQ(second["dr"]["s_c"][1][1]["hp"].asInt(), npcHp(50002));
    EXPECT_EQ(second["dr"]["tp"].asInt(), 2);
    EXPECT_EQ(second["ar"]["tp"].asInt(), 1);
    // The player's side keeps a single list in the second stage too, unlike the enemy's, which has
    // one for each stage.
    ASSERT_EQ(second["ar"]["s_c"].size(), 1u);
    EXPECT_EQ(second["ar"]["s_c"][0].size(), 4u);
    // The first member of the team must come out first, with the HP it was given.
    EXPECT_EQ(second["ar"]["s_c"][0][0]["hp"].asInt(), battleteams::evenTeam()[0].hp);
    EXPECT_EQ(second["ar"]["s_c"][0][0]["tp"].asInt(), 10013);
    // The node and the type are taken from the head as they are.
    EXPECT_EQ(second["toi"].asInt(), kFirstNode);
    EXPECT_EQ(second["tp"].asInt(), 2);
}

}  // namespace
