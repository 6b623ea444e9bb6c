#pragma once
// A role made at a local day's noon on the bundled server, over loopback
// on the server's manual clock, and what the tests of its task chains and
// awards read of it.
#include <cstdint>
#include <string>

#include <json/value.h>

#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/task/TaskChains.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

namespace tasktesting {

inline constexpr int kTaskList = gameserver::kinds::query("query_task_list");
inline constexpr int kReachedCount = gameserver::kinds::query("query_task_completed_count");
inline constexpr int kTaskAward = gameserver::kinds::action("get_task_award");
inline constexpr int kOnlineLeft = gameserver::kinds::query("query_online_award_left_time");
inline constexpr int kOnlineAward = gameserver::kinds::action("get_online_award");
inline constexpr const char* kTicket = "player-1";

class TaskRulesFixture : public ServerThreadTest {
protected:
    void SetUp() override {
        server.setNow(noon(server.now()));
        ASSERT_TRUE(server.newRole(kTicket));
    }

    static int64_t noon(int64_t t) { return gameserver::GameWorld::localDayStart(t) + 12 * 3600; }
    // Noon of the local day `days` after the day of `t`.
    static int64_t noonAfter(int64_t t, int days) {
        int64_t n = noon(t);
        for (int i = 0; i < days; ++i) n = noon(n + 86400);
        return n;
    }
    static int64_t nextMidnight(int64_t t) { return gameserver::GameWorld::localDayStart(noonAfter(t, 1)); }

    // The client logging in again at `t` on a new connection.
    void loginAt(int64_t t) {
        server.setNow(t);
        server.reconnect();
        ASSERT_EQ(server.login(kTicket), 0);
    }

    // The chain of `type` in a task list reply; null when it has none.
    static Json::Value chainIn(const Json::Value& taskList, int type) {
        for (const Json::Value& element : taskList["list"])
            if (element[gameserver::keys::member::kTask][gameserver::keys::task::kType] == type)
                return element[gameserver::keys::member::kTask];
        return Json::Value();
    }
    // The chain of `type` as the task list answers it now.
    Json::Value chain(int type) { return chainIn(server.query(kTaskList), type); }
    int count(int type) { return chain(type)[gameserver::keys::task::kCount].asInt(); }

    // Puts the role's chain of `type` at task `current` with `count`.
    void seedChain(int type, int current, int count) {
        server.seed([=](gameserver::RoleEdit& edit) {
            Json::Value& record = *gameserver::TaskChains::modify(edit, type);
            record[gameserver::keys::task::kCurrent] = current;
            record[gameserver::keys::task::kCount] = count;
        });
    }

    Json::Value claim(int type) { return server.action(kTaskAward, "{\"id\":" + std::to_string(type) + "}"); }

    // Everything the store holds of the role.
    Json::Value stored() {
        Json::Value all(Json::objectValue);
        server.peek([&all](const gameserver::RoleState& role) {
            all["role"] = role.role.value();
            all["detail"] = role.detail.value();
            all["meta"] = role.meta.value();
            for (const gameserver::RoleState::Named& named : gameserver::RoleState::lists()) {
                Json::Value& list = all[named.kind] = Json::Value(Json::arrayValue);
                for (const auto& [id, record] : (role.*named.list).records()) list.append(record);
            }
        });
        return all;
    }

    RulesServer server;
};

}  // namespace tasktesting
