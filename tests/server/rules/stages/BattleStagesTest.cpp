// The stages of a running instance battle on the bundled server: the battle
// body, the paced stream of each stage, the union skill and a restart in
// the middle, over loopback against its store, on the manual battle clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {

constexpr int kLaunch = kinds::action("battle_launch_battle");
constexpr int kStart = kinds::action("battle_start");
constexpr int kUnionSkill = kinds::action("battle_launch_skill");
constexpr int kInBattle = kinds::query("role_in_battle");
constexpr int kInfo = kinds::query("battle_info");

constexpr int kFirstNode = 1011;  // two stages, 5 stamina
// The elite node of the last story section: two stages, the boss in the
// second. A level-1 captain loses its first stage, a level-80 one wins both.
constexpr int kHardNode = 3032;
// The hero node that needs it won: a level-80 captain's first stage there
// is a long one.
constexpr int kHeroNode = 3033;
constexpr int kCaptainId = 1;
constexpr int kActionPush = 1, kResultPush = 2, kStageResultPush = 4;
// Longer than any stage plays.
constexpr double kWholeStage = 1e6;

std::string battleId(const char* member, int id) {
    return "{\"" + std::string(member) + "\":" + std::to_string(id) + "}";
}

class BattleStagesTest : public ServerThreadTest {
protected:
    void SetUp() override { ASSERT_TRUE(server.newRole()); }

    void captainLevel(int level) {
        server.seed([level](RoleEdit& e) { (*e.state().cards.modify(kCaptainId))[keys::card::kLevel] = level; });
    }
    void open(int node) {
        server.seed([node](RoleEdit& e) { seeds::openNode(e, node); });
    }
    static const Json::Value* sectionOf(const GameTables& tables, int node) {
        const Json::Value* row = tables.find("battle_copy_node", "id", node);
        return tables.find("battle_copy_section", "id", GameTables::value(row, "section_id"));
    }
    Json::Value launchReply(int node) {
        return server.action(
            kLaunch, "{\"battle_type\":2,\"battle_target\":" + std::to_string(node) + ",\"invide_account_id\":0}");
    }
    int launch(int node = kFirstNode) {
        const Json::Value reply = launchReply(node);
        EXPECT_EQ(seeds::ret(reply), 0) << reply;
        return reply["battle_id"].asInt();
    }
    int inBattle() { return server.query(kInBattle)["battle_id"].asInt(); }
    Json::Value start(int id) { return server.action(kStart, battleId("battle_id", id)); }
    Json::Value unionSkill(int id) {
        return server.action(kUnionSkill, "{\"id\":" + std::to_string(id) + ",\"id2\":1}");
    }
    // The pushes sent so far: a query's reply comes after every push sent before it.
    std::vector<Json::Value> pushesSoFar() {
        server.query(kInBattle);
        return server.takePushes();
    }
    // The rest of the running stage, to the push that ends it.
    std::vector<Json::Value> restOfStage() {
        server.advanceBattle(kWholeStage);
        std::vector<Json::Value> pushes;
        for (;;) {
            Json::Value push = server.nextPush();
            if (push.isNull()) return pushes;
            pushes.push_back(push);
            const int kind = push["action_type"].asInt();
            if (kind != kActionPush) return pushes;
        }
    }

    RulesServer server;
};

// How long the client plays an action, from the tables: its skill effect
// row's song, fly and hit times, at least 0.3 s. A card skill's row is found
// by its skill type, a normal attack's by the actor's "common_attack_effect".
double playSeconds(const GameTables& tables, const Json::Value& body, int stage, const Json::Value& action) {
    const Json::Value* row = nullptr;
    const int kind = action["tp"].asInt();
    if (kind == 3) {
        row = tables.find("skill_effect_type", "skill_type", action["sk_tp"].asInt());
    } else if (kind == 2) {
        const bool player = action["sid"].asInt() == 1;
        const Json::Value& cards = player ? body["ar"]["s_c"][0] : body["dr"]["s_c"][stage - 1];
        int type = 0;
        for (const Json::Value& card : cards)
            if (card["po"] == action["po"]) type = card["tp"].asInt();
        const Json::Value* cardRow = player ? tables.cardType(type) : tables.find("npc_card_type", "id", type);
        row = tables.find("skill_effect_type", "id", GameTables::value(cardRow, "common_attack_effect"));
    }
    const int ms = GameTables::value(row, "song_act_time") + GameTables::value(row, "fly_act_time") +
                   GameTables::value(row, "hit_act_time");
    return std::max(0.3, ms / 1000.0);
}

// The battle_npc_stage rows of an npc in "state_index" order.
std::vector<int> stageRows(const GameTables& tables, int npc) {
    std::vector<std::pair<int, int>> found;
    for (const Json::Value& row : tables.rows("battle_npc_stage"))
        if (GameTables::value(&row, "npc_id") == npc)
            found.push_back({GameTables::value(&row, "state_index"), GameTables::value(&row, "id")});
    std::sort(found.begin(), found.end());
    std::vector<int> ids;
    for (const auto& [index, id] : found) ids.push_back(id);
    return ids;
}

// The gold a result credits: "g" and its gold drops.
int goldOf(const GameTables& tables, const Json::Value& result) {
    int gold = result["g"].asInt();
    for (const Json::Value& drop : result["d_o_l"]) {
        const Json::Value* row = tables.find("drop_object", "id", drop["drp"].asInt());
        if (GameTables::value(row, "drop_type") == 1) gold += drop["cnt"].asInt();
    }
    return gold;
}

// The actions of a stage: numbered from `first` without a gap, of the
// battle, "bstst" telling one target from several, every HP in range.
void expectActions(const std::vector<Json::Value>& pushes, int battle, int first) {
    int number = first;
    for (const Json::Value& push : pushes) {
        if (push["action_type"] != kActionPush) continue;
        const Json::Value& action = push["data"];
        SCOPED_TRACE(action.toStyledString());
        EXPECT_EQ(action["n_n"], number++);
        EXPECT_EQ(action["i"], battle);
        EXPECT_EQ(action["bstst"], action["tar_l"].size() > 1 ? 1 : 0);
        for (const Json::Value& target : action["tar_l"]) {
            EXPECT_GE(target["hp"].asInt(), 0);
            EXPECT_GE(target["dam"].asInt(), 0);
        }
    }
}

TEST_F(BattleStagesTest, EachStageStreamsToItsResultAndTheCreditEqualsIt) {
    const struct {
        const char* name;
        int level;
        int stages;  // played
        bool won;
    } cases[] = {
        {"a weak captain loses the first stage, which ends the battle", 1, 1, false},
        {"a strong captain wins both stages", 80, 2, true},
    };
    int role = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ++role;
        ASSERT_TRUE(server.newRole("stream-" + std::to_string(role), "Hero" + std::to_string(role)));
        open(kHardNode);
        captainLevel(c.level);
        const Json::Value before = server.role();
        const int id = launch(kHardNode);
        const std::vector<int> rows = stageRows(server.tables(), kHardNode);
        ASSERT_EQ(rows.size(), 2u);
        Json::Value result;
        for (int stage = 1; stage <= c.stages; ++stage) {
            SCOPED_TRACE(stage);
            const Json::Value info = server.query(kInfo, battleId("battle_id", id));
            ASSERT_EQ(seeds::ret(info), 0) << info;
            const Json::Value& body = info["b_f_d"];
            EXPECT_EQ(body["i"], id);
            EXPECT_EQ(body["toi"], kHardNode);
            EXPECT_EQ(body["tp"], 2);
            EXPECT_EQ(body["ar"]["s_c"].size(), 1u);
            EXPECT_EQ(body["dr"]["s_c"].size(), static_cast<unsigned>(stage));
            EXPECT_EQ(body["dr"]["sg_i"], rows[stage - 1]);

            // The stamina the launch charged comes with the 103 reply.
            const Json::Value started = start(id);
            ASSERT_EQ(seeds::ret(started), 0) << started;
            const int cost = GameTables::value(sectionOf(server.tables(), kHardNode), "cost_stamina");
            EXPECT_EQ(started["game_role"][keys::role::kStamina], before[keys::role::kStamina].asInt() - cost);

            const std::vector<Json::Value> pushes = restOfStage();
            ASSERT_GE(pushes.size(), 2u);
            expectActions(pushes, id, 1);
            const Json::Value& end = pushes.back();
            if (stage < c.stages) {
                EXPECT_EQ(end, parsed("{\"action_type\":4,\"data\":{\"i\":" + std::to_string(id) + "}}"));
                EXPECT_EQ(inBattle(), id);
            } else {
                EXPECT_EQ(end["action_type"], kResultPush);
                result = end["data"];
            }
        }
        EXPECT_EQ(result["rst"], c.won ? 1 : 0);
        EXPECT_EQ(result["i"], id);
        const Json::Value after = server.role();
        EXPECT_EQ(after[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(),
                  goldOf(server.tables(), result));
        EXPECT_EQ(after[keys::role::kStone].asInt() - before[keys::role::kStone].asInt(), result["stn"].asInt());
        EXPECT_EQ(after[keys::role::kCardExp].asInt() - before[keys::role::kCardExp].asInt(), result["c_ex"].asInt());
        EXPECT_EQ(result["g"].asInt() > 0, c.won);
        // The result's change set is the role as it now is.
        for (const std::string& key : result["game_role"].getMemberNames())
            EXPECT_EQ(result["game_role"][key], after[key]) << key;

        // The battle is over: nothing follows, and it cannot start again.
        EXPECT_EQ(inBattle(), 0);
        server.advanceBattle(kWholeStage);
        EXPECT_TRUE(pushesSoFar().empty());
        EXPECT_EQ(seeds::ret(start(id)), kRetNoSuchObject);
        EXPECT_EQ(seeds::ret(server.query(kInfo, battleId("battle_id", id))), kRetNoSuchObject);
        EXPECT_TRUE(pushesSoFar().empty());
        // A win opens the node that needs this one.
        EXPECT_EQ(seeds::ret(launchReply(kHeroNode)), c.won ? kRetOk : kRetConditions);
    }
}

TEST_F(BattleStagesTest, RefusedRequestsChangeNothingAndPushNothing) {
    // Another role whose running battle is its second.
    ASSERT_TRUE(server.newRole("other", "Other"));
    launch();
    // Played to its end, however many of its stages that takes.
    for (int stage = 1; stage <= 2 && inBattle() == 1; ++stage) {
        ASSERT_EQ(seeds::ret(start(1)), 0);
        restOfStage();
    }
    ASSERT_EQ(inBattle(), 0);
    ASSERT_EQ(launch(), 2);
    ASSERT_EQ(server.login("player-1"), 0);
    captainLevel(80);
    const int id = launch();
    ASSERT_EQ(id, 1);

    const struct {
        const char* name;
        bool started;  // after the stage's 103
        int kind;
        std::string params;
        int ret;
    } cases[] = {
        {"a start of battle 0", false, kStart, battleId("battle_id", 0), kRetParamError},
        {"a start without an id", false, kStart, "{}", kRetParamError},
        {"a start of another role's battle", false, kStart, battleId("battle_id", 2), kRetNoSuchObject},
        {"the body of another role's battle", false, kInfo, battleId("battle_id", 2), kRetNoSuchObject},
        {"a union skill before the stage starts", false, kUnionSkill, R"({"id":1,"id2":1})", kRetConditions},
        {"a second start of the stage", true, kStart, battleId("battle_id", 1), kRetInBattle},
        {"a union skill below full anger", true, kUnionSkill, R"({"id":1,"id2":1})", kRetConditions},
        {"a union skill of kind 2", true, kUnionSkill, R"({"id":1,"id2":2})", kRetParamError},
        {"a union skill in another role's battle", true, kUnionSkill, R"({"id":2,"id2":1})", kRetNoSuchObject},
    };
    const Json::Value role = server.role();
    const Json::Value body = server.query(kInfo, battleId("battle_id", id));
    bool started = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.started && !started) {
            ASSERT_EQ(seeds::ret(start(id)), 0);
            const Json::Value first = server.nextPush();
            ASSERT_EQ(first["data"]["n_n"], 1);
            ASSERT_LT(first["data"]["ang"].asInt(), 100);
            started = true;
        }
        const Json::Value reply = c.kind == kInfo ? server.query(c.kind, c.params) : server.action(c.kind, c.params);
        EXPECT_EQ(seeds::ret(reply), c.ret) << reply;
        EXPECT_TRUE(pushesSoFar().empty());
        EXPECT_EQ(server.query(kInfo, battleId("battle_id", id)), body);
        const Json::Value now = server.role();
        for (const char* key : {keys::role::kGold, keys::role::kStone, keys::role::kExp, keys::role::kCardExp})
            EXPECT_EQ(now[key], role[key]) << key;
    }
    // The stage went on as it was.
    const std::vector<Json::Value> rest = restOfStage();
    expectActions(rest, id, 2);
    EXPECT_EQ(rest.back()["action_type"], kStageResultPush);
}

TEST_F(BattleStagesTest, NoActionGoesOutBeforeThePreviousOneHasPlayed) {
    open(kHeroNode);
    captainLevel(80);
    const int id = launch(kHeroNode);
    const Json::Value body = server.query(kInfo, battleId("battle_id", id))["b_f_d"];
    ASSERT_EQ(seeds::ret(start(id)), 0);
    Json::Value last = server.nextPush();
    ASSERT_EQ(last["action_type"], kActionPush);
    std::vector<int> kinds;
    for (int sent = 1; sent < 12; ++sent) {
        SCOPED_TRACE(last.toStyledString());
        // The clock stands 1 ms past the last push: stop 1 ms short of the next.
        const double seconds = playSeconds(server.tables(), body, 1, last["data"]);
        server.advanceBattle(seconds - (sent == 1 ? 0.001 : 0.002));
        EXPECT_TRUE(pushesSoFar().empty());
        server.advanceBattle(0.002);
        const std::vector<Json::Value> next = pushesSoFar();
        ASSERT_EQ(next.size(), 1u);
        ASSERT_EQ(next[0]["action_type"], kActionPush);
        EXPECT_EQ(next[0]["data"]["n_n"], sent + 1);
        kinds.push_back(last["data"]["tp"].asInt());
        last = next[0];
    }
    // Both the timed kinds were paced.
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 2), kinds.end());
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), 3), kinds.end());
}

TEST_F(BattleStagesTest, TheUnionSkillIsTheNextActionOfTheLastStage) {
    captainLevel(80);
    const Json::Value before = server.role();
    const int id = launch();
    ASSERT_EQ(seeds::ret(start(id)), 0);
    ASSERT_EQ(restOfStage().back()["action_type"], kStageResultPush);
    // Between two stages there is no stage to use it in.
    EXPECT_EQ(seeds::ret(unionSkill(id)), kRetConditions);
    const Json::Value body = server.query(kInfo, battleId("battle_id", id))["b_f_d"];
    ASSERT_EQ(seeds::ret(start(id)), 0);

    // Play the last stage to the first action at full anger.
    std::vector<Json::Value> sent{server.nextPush()};
    while (sent.back()["data"]["ang"].asInt() < 100) {
        ASSERT_EQ(sent.back()["action_type"], kActionPush);
        server.advanceBattle(playSeconds(server.tables(), body, 2, sent.back()["data"]));
        const std::vector<Json::Value> next = pushesSoFar();
        ASSERT_EQ(next.size(), 1u);
        sent.push_back(next[0]);
    }
    const Json::Value& full = sent.back()["data"];
    EXPECT_EQ(seeds::ret(unionSkill(id)), 0);
    EXPECT_TRUE(pushesSoFar().empty());  // it waits for the action before to play
    server.advanceBattle(playSeconds(server.tables(), body, 2, full));
    const std::vector<Json::Value> next = pushesSoFar();
    ASSERT_EQ(next.size(), 1u);
    const Json::Value& skill = next[0]["data"];
    EXPECT_EQ(skill["tp"], 1);
    EXPECT_EQ(skill["sid"], 1);
    EXPECT_EQ(skill["ang"], 0);
    EXPECT_EQ(skill["n_n"], full["n_n"].asInt() + 1);
    EXPECT_FALSE(skill["tar_l"].empty());
    // The anger starts again from 0.
    EXPECT_EQ(seeds::ret(unionSkill(id)), kRetConditions);

    sent.push_back(next[0]);
    const std::vector<Json::Value> rest = restOfStage();
    sent.insert(sent.end(), rest.begin(), rest.end());
    expectActions(sent, id, 1);
    const Json::Value& result = sent.back();
    ASSERT_EQ(result["action_type"], kResultPush);
    EXPECT_EQ(server.role()[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(),
              goldOf(server.tables(), result["data"]));
    // After the result the battle no longer runs.
    EXPECT_EQ(seeds::ret(unionSkill(id)), kRetNoSuchObject);
    EXPECT_TRUE(pushesSoFar().empty());
}

TEST_F(BattleStagesTest, ARestartedServerSendsTheRestOfTheRunningStage) {
    captainLevel(80);
    const Json::Value before = server.role();
    const int id = launch();
    Json::Value body = server.query(kInfo, battleId("battle_id", id))["b_f_d"];
    Json::Value result;
    for (int stage = 1; stage <= 2; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(seeds::ret(start(id)), 0);
        std::vector<Json::Value> sent{server.nextPush()};
        for (int k = 0; k < 3; ++k) {
            server.advanceBattle(playSeconds(server.tables(), body, stage, sent.back()["data"]));
            const std::vector<Json::Value> next = pushesSoFar();
            ASSERT_EQ(next.size(), 1u);
            sent.push_back(next[0]);
        }
        server.restart();
        ASSERT_EQ(server.login("player-1"), 0);
        EXPECT_EQ(inBattle(), id);
        const Json::Value info = server.query(kInfo, battleId("battle_id", id));
        ASSERT_EQ(seeds::ret(info), 0);
        EXPECT_EQ(info["b_f_d"]["dr"]["s_c"].size(), static_cast<unsigned>(stage));
        // The stage goes on from the first action not sent.
        ASSERT_EQ(seeds::ret(start(id)), 0);
        const std::vector<Json::Value> rest = restOfStage();
        ASSERT_FALSE(rest.empty());
        EXPECT_EQ(rest.front()["data"]["n_n"], 5);
        sent.insert(sent.end(), rest.begin(), rest.end());
        expectActions(sent, id, 1);
        EXPECT_EQ(rest.back()["action_type"], stage == 1 ? kStageResultPush : kResultPush);
        if (stage == 2) result = rest.back()["data"];
        body = server.query(kInfo, battleId("battle_id", id))["b_f_d"];
    }
    server.restart();
    ASSERT_EQ(server.login("player-1"), 0);
    EXPECT_EQ(inBattle(), 0);
    // The rewards were credited once, with the last stage's start.
    EXPECT_EQ(server.role()[keys::role::kGold].asInt() - before[keys::role::kGold].asInt(),
              goldOf(server.tables(), result));
}

}  // namespace
