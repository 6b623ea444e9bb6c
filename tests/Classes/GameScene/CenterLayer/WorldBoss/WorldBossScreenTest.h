#pragma once
// The world-boss page opened from the home page's entry node over loopback,
// every world-boss kind answered with a scripted reply: the boss fights, the
// players present, the own rank, the cool-down buffs, an attack.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <json/value.h>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossNode.h"
#include "GameScene/HomePageLayer.h"
#include "Logic/WorldBossLogic.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "engine/ui/Button.h"
#include "support/ScriptedScreenTest.h"

namespace world_boss_test {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kBossQuery = 47;
constexpr int kRankQuery = 48;
constexpr int kOwnRankQuery = 49;
constexpr int kRoleCountQuery = 53;
constexpr int kRewardQuery = 54;
constexpr int kBuffQuery = 33;
constexpr int kResetAction = 50;
constexpr int kAttackAction = 56;
constexpr int kEnterAction = 57;
// The calendar time the tests start at.
constexpr int kNow = 1798452000;
// Bosses of the boss table and their total lives.
constexpr int kBoss = 1;
constexpr int kBossLife = 10000000;
constexpr int kOtherBoss = 2;

// One boss fight as the server lists it.
struct Fight {
    int id;
    int start;
    int end;
    int status;
    int life = kBossLife;
    const char* killer = "";
};

inline Json::Value fightsReply(const std::vector<Fight>& fights) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"] = Json::Value(Json::arrayValue);
    for (const Fight& f : fights) {
        Json::Value boss;
        boss["0"] = f.id;
        boss["2"] = f.start;
        boss["3"] = f.end;
        boss["4"] = f.status;
        boss["6"] = f.life;
        boss["l_h_r_n"] = f.killer;
        Json::Value element;
        element["game_boss_battle"] = boss;
        reply["list"].append(element);
    }
    return reply;
}

// The buff query's reply holding a cool-down of `seconds` (none for 0).
inline Json::Value coolDownReply(int seconds) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["list"] = Json::Value(Json::arrayValue);
    if (seconds > 0) {
        Json::Value buff;
        buff["0"] = 1;
        buff["2"] = WorldBossLogic::kCooldownBuff;
        buff["3"] = kNow;
        buff["4"] = kNow + seconds;
        Json::Value element;
        element["game_role_buff"] = buff;
        reply["list"].append(element);
    }
    return reply;
}

// The own rank's reply: rank and total damage.
inline Json::Value ownRankReply(int rank, int damage, const char* name = "Me") {
    Json::Value reply;
    reply["ret"] = 0;
    reply["game_boss_battle_member"]["3"] = name;
    reply["game_boss_battle_member"]["6"] = damage;
    reply["game_boss_battle_member"]["7"] = rank;
    return reply;
}

}  // namespace world_boss_test

class WorldBossScreenTest : public ScriptedScreenTest {
protected:
    static constexpr const char* kRoleName = "Hero";

    void SetUp() override {
        ScriptedScreenTest::SetUp();
        using namespace world_boss_test;
        setNow(kNow);
        CoreData::shareCoreData()->set_my_role_info(
            role_pObject::createFromJson(std::string("{\"2\": \"") + kRoleName + "\", \"3\": 30}"));
        script(kQuery, kRoleCountQuery, json(R"({"ret": 0, "member_count": 42})"));
        script(kQuery, kOwnRankQuery, ownRankReply(3, 1500));
        script(kQuery, kBuffQuery, coolDownReply(0));
        script(kQuery, kRankQuery, json(R"({"ret": 0, "top_10_list": []})"));
        script(kQuery, kRewardQuery, json(kOk));
        script(kAction, kEnterAction, json(kOk));
        script(kAction, kResetAction, json(kOk));
        script(kAction, kAttackAction, json(kOk));
    }
    void TearDown() override {
        // The page goes, and its push receiver with it, while the network is
        // still there.
        if (page_ != nullptr) GameLayer::shareScene()->replayerLayerForNoAnimition(lumen::Layer::create());
        page_ = nullptr;
        stepFrames(1);
        ScriptedScreenTest::TearDown();
    }

    // The page opened from the home page's entry node over these fights.
    WorldBossLayer* open(const std::vector<world_boss_test::Fight>& fights) {
        script(world_boss_test::kQuery, world_boss_test::kBossQuery, world_boss_test::fightsReply(fights));
        page_ = dynamic_cast<WorldBossLayer*>(openFromHomeEntry<WorldBossNode>());
        EXPECT_NE(page_, nullptr);
        if (page_ == nullptr) return nullptr;
        EXPECT_TRUE(settle());
        finishTimelines(page_);
        return page_;
    }
    // A new list of fights reported to the open page.
    void report(const std::vector<world_boss_test::Fight>& fights) {
        script(world_boss_test::kQuery, world_boss_test::kBossQuery, world_boss_test::fightsReply(fights));
        WorldBossLogic::share()->action_world_boss();
        EXPECT_TRUE(settle());
    }
    // Waits for the network as settle() does, in steps of 10 ms, so that a
    // reply is handled within one step of the page's 0.4 s ticks.
    bool pumpFinely(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            CFSocketConnectLog::CreateNew()->Pump().Wait(20);
            engine().step(0.01);
        }
        return true;
    }
    bool settleFinely() {
        return pumpFinely([] { return SocketManager::getInstance()->overlayCount() == 0; });
    }
    // The kinds of the requests that reached the server from `from` on.
    std::vector<int> kindsSince(size_t from) { return kindsOf(sentSince(from)); }
    size_t sent() const { return server_.requests().size(); }
    static size_t countOf(const std::vector<int>& kinds, int kind) {
        size_t n = 0;
        for (int k : kinds) n += k == kind ? 1 : 0;
        return n;
    }
    std::string buttonState(const char* member) const {
        auto* button = dynamic_cast<lumen::Button*>(findMember(page_, member));
        if (button == nullptr) return "<none>";
        return button->enabled() ? "enabled" : "disabled";
    }
    std::string text(const char* member) const { return textOf(page_, member); }

    WorldBossLayer* page_ = nullptr;
};
