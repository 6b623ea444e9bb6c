#pragma once
// Fighting an instance battle of a RulesServer's role over loopback: the
// launch and every stage played to its end on the manual battle clock.
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/rules/KindNumbers.h"

namespace instances {

constexpr int kLaunch = gameserver::kinds::action("battle_launch_battle");
constexpr int kBattleStart = gameserver::kinds::action("battle_start");

// The launch params of instance node `node` with the invited friend.
inline std::string launchParams(int node, int64_t invited = 0) {
    return "{\"battle_type\":2,\"battle_target\":" + std::to_string(node) +
           ",\"invide_account_id\":" + std::to_string(invited) + ",\"role_rob\":0,\"rob_tp\":0}";
}

// Plays the role's running battle `battle` to its end: the result push's
// data; null (and a test failure) when none came. With `actions`, every
// action push's data is appended to it.
inline Json::Value playToEnd(RulesServer& server, int battle, std::vector<Json::Value>* actions = nullptr) {
    constexpr int kActionPush = 1, kResultPush = 2;
    const std::string start = "{\"battle_id\":" + std::to_string(battle) + "}";
    for (int stage = 0; stage < 10; ++stage) {
        EXPECT_EQ(seeds::ret(server.action(kBattleStart, start)), 0);
        server.advanceBattle(1e6);
        for (Json::Value push = server.nextPush(); !push.isNull(); push = server.nextPush()) {
            const int kind = push["action_type"].asInt();
            if (kind == kResultPush) return push["data"];
            if (kind != kActionPush) break;
            if (actions != nullptr) actions->push_back(push["data"]);  // the stage is over: the next one starts
        }
    }
    ADD_FAILURE() << "the battle did not end";
    return Json::Value();
}

// Launches node `node` and plays the battle to its end: the result push's
// data; null (and a test failure) when the launch was refused.
inline Json::Value fight(RulesServer& server, int node, int64_t invited = 0) {
    const Json::Value launched = server.action(kLaunch, launchParams(node, invited));
    EXPECT_EQ(seeds::ret(launched), 0) << launched;
    if (seeds::ret(launched) != 0) return Json::Value();
    return playToEnd(server, launched["battle_id"].asInt());
}

}  // namespace instances
