#pragma once
// Battles against other roles on the bundled server (the arena, the snatch,
// the road to victory), over loopback on the server's manual clocks: the
// player and other roles of the test, their captains' strength, launches
// and the battles played to their end.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "server/InstanceBattles.h"
#include "server/OtherRole.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/rules/task/TaskTesting.h"
#include "server/store/RecordKeys.h"

namespace rivaltesting {

inline constexpr int kLaunch = gameserver::kinds::action("battle_launch_battle");
inline constexpr int kStart = gameserver::kinds::action("battle_start");
inline constexpr int kInBattle = gameserver::kinds::query("role_in_battle");
inline constexpr int kBattleInfo = gameserver::kinds::query("battle_info");
// A captain that wins every fight of these tests, and one that loses them.
inline constexpr int kStrong = 80, kWeak = 1;

inline std::string launchParams(int type, int64_t target, int roleRob = 0, int robType = 0, int invited = 0) {
    return "{\"battle_type\":" + std::to_string(type) + ",\"battle_target\":" + std::to_string(target) +
           ",\"invide_account_id\":" + std::to_string(invited) + ",\"role_rob\":" + std::to_string(roleRob) +
           ",\"rob_tp\":" + std::to_string(robType) + "}";
}
inline std::string battleId(int id) { return "{\"battle_id\":" + std::to_string(id) + "}"; }

// Sets the level of the role's captain card.
inline RulesServerThread::Change captainAt(int level) {
    return [level](gameserver::RoleEdit& edit) {
        namespace card = gameserver::keys::card;
        std::vector<int> captains;
        for (const auto& [id, record] : edit.state().cards.records())
            if (record[card::kInTeam].asInt() == card::kCaptain) captains.push_back(id);
        for (int id : captains) (*edit.state().cards.modify(id))[card::kLevel] = level;
    };
}

// A refused launch of a table of cases: what is set up first, the params
// and the refusal.
struct Refusal {
    const char* name;
    RulesServerThread::Change setup;
    std::string params;
    int ret;
};

class RivalBattleFixture : public tasktesting::TaskRulesFixture {
protected:
    // Another role of the test, logged in with "ticket-" + name.
    OtherRole& join(const std::string& name, int captainLevel = kWeak) {
        others.push_back(std::make_unique<OtherRole>(server.thread(), ticketOf(name), name));
        EXPECT_TRUE(others.back()->ok());
        EXPECT_TRUE(server.thread().edit(ticketOf(name), captainAt(captainLevel)));
        return *others.back();
    }
    // The player's captain at `level`, the server running on.
    void captain(int level) { ASSERT_TRUE(server.thread().edit(tasktesting::kTicket, captainAt(level))); }
    static std::string ticketOf(const std::string& name) { return "ticket-" + name; }
    bool change(const OtherRole& other, const RulesServerThread::Change& edit) {
        return server.thread().edit(ticketOf(other.name()), edit);
    }
    int64_t me() { return server.role()[gameserver::keys::role::kAccount].asInt64(); }

    Json::Value launch(const std::string& params) { return server.action(kLaunch, params); }
    int inBattle() { return server.query(kInBattle)["battle_id"].asInt(); }
    // A launch with `params` refused with the bare `code`, the store left
    // as it was and no battle running.
    void expectRefused(const std::string& params, int code) {
        const Json::Value before = stored();
        EXPECT_EQ(launch(params), parsed("{\"ret\":" + std::to_string(code) + "}"));
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(inBattle(), 0);
    }
    // Launches with `params` and plays the battle to its end: the result
    // push's data; null (and a test failure) when the launch was refused.
    Json::Value fight(const std::string& params, std::vector<Json::Value>* actions = nullptr) {
        const Json::Value launched = launch(params);
        EXPECT_EQ(launched["ret"], gameserver::kRetOk) << launched;
        if (launched["ret"] != gameserver::kRetOk) return Json::Value();
        return instances::playToEnd(server, launched["battle_id"].asInt(), actions);
    }
    // Another role's launch and stage start: its battle is decided and
    // credited at the start; the battle clock then sends the whole stage.
    // The start's reply.
    Json::Value fightAs(OtherRole& other, const std::string& params) {
        const Json::Value launched = other.action(kLaunch, params.c_str());
        EXPECT_EQ(launched["ret"], gameserver::kRetOk) << launched;
        const Json::Value started = other.action(kStart, battleId(launched["battle_id"].asInt()).c_str());
        server.advanceBattle(1e6);
        return started;
    }

    std::vector<std::unique_ptr<OtherRole>> others;
};

}  // namespace rivaltesting
