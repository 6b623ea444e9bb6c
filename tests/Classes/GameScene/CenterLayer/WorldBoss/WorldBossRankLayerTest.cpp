// The damage ranking opened from the world-boss page over loopback with
// scripted rankings: the rows by rank with each damage's share of the
// boss's life (capped at 100 %), ranks without a row ignored, and the own
// line with or without an own rank.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Classes/GameScene/CenterLayer/WorldBoss/WorldBossScreenTest.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossRankLayer.h"
#include "engine/scene/Label.h"

using namespace world_boss_test;

namespace {

// A ranking row as the server sends one.
struct Ranked {
    int rank;
    const char* name;
    int damage;
};

Json::Value rankingReply(const std::vector<Ranked>& rows) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["top_10_list"] = Json::Value(Json::arrayValue);
    for (const Ranked& r : rows) {
        Json::Value member;
        member["3"] = r.name;
        member["6"] = r.damage;
        member["7"] = r.rank;
        Json::Value element;
        element["game_boss_battle_member"] = member;
        reply["top_10_list"].append(element);
    }
    return reply;
}

// A row's state: hidden, or its name and damage texts.
struct Row {
    bool shown;
    std::string name;
    std::string damage;
    bool operator==(const Row& o) const { return shown == o.shown && name == o.name && damage == o.damage; }
};

std::string labelText(lumen::Node* node) {
    auto* label = dynamic_cast<lumen::Label*>(node);
    return label != nullptr ? label->getString() : "<none>";
}

}  // namespace

class WorldBossRankLayerTest : public WorldBossScreenTest {
protected:
    // The ranking opened over the page of the open fight of kBoss.
    WorldBossRankLayer* openRanking() {
        if (open({{kBoss, kNow - 60, kNow + 3600, 1}}) == nullptr) return nullptr;
        const size_t from = sent();
        EXPECT_TRUE(press(page_, "on_checkDemage_click"));
        auto* ranking = findFirst<WorldBossRankLayer>(page_);
        EXPECT_NE(ranking, nullptr);
        if (ranking == nullptr) return nullptr;
        EXPECT_TRUE(settle());
        std::vector<Received> asked = sentSince(from);
        EXPECT_EQ(kindsOf(asked), (std::vector<int>{kRankQuery, kOwnRankQuery}));
        for (const Received& r : asked) EXPECT_EQ(r.json["params"]["id"].asInt(), kBoss);
        EXPECT_TRUE(settle());
        return ranking;
    }
    static std::vector<Row> rows(lumen::Node* ranking) {
        std::vector<Row> out;
        lumen::Node* content = findMember(ranking, "m_pContentNode");
        for (int rank = 1; rank <= 10 && content != nullptr; ++rank) {
            lumen::Node* row = content->childByTag(rank);
            if (row == nullptr || !row->visible()) {
                out.push_back({false, "", ""});
                continue;
            }
            out.push_back({true, labelText(row->childByTag(WorldBossRankLayer::kNameTag)),
                           labelText(row->childByTag(WorldBossRankLayer::kDamageTag))});
        }
        return out;
    }
};

TEST_F(WorldBossRankLayerTest, RowsStandByRankWithTheirShareCappedAtAHundred) {
    // More than the boss's whole life, a quarter of it, none; rank 11 has
    // no row.
    script(kQuery, kRankQuery,
           rankingReply({{2, "Bo", kBossLife / 4}, {1, "Ann", kBossLife + 5000}, {11, "Eve", 90}, {4, "Dee", 0}}));
    WorldBossRankLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    std::vector<Row> expected(10, Row{false, "", ""});
    expected[0] = {true, "Ann", std::to_string(kBossLife + 5000) + " (100.00%)"};
    expected[1] = {true, "Bo", std::to_string(kBossLife / 4) + " (25.00%)"};
    expected[3] = {true, "Dee", "0 (0.00%)"};
    EXPECT_EQ(rows(ranking), expected);
    // The own rank from its reply.
    EXPECT_EQ(textOf(ranking, "m_pPlayerNameLabel"), "Me");
    EXPECT_EQ(textOf(ranking, "m_pPlayerDamegeLabel"), "1500 (0.01%)");
}

TEST_F(WorldBossRankLayerTest, WithoutAnOwnRankTheOwnLineIsTheRoleWithNoDamage) {
    script(kQuery, kOwnRankQuery, json(kOk));
    WorldBossRankLayer* ranking = openRanking();
    ASSERT_NE(ranking, nullptr);
    EXPECT_EQ(textOf(ranking, "m_pPlayerNameLabel"), kRoleName);
    EXPECT_EQ(textOf(ranking, "m_pPlayerDamegeLabel"), "0 (0.00%)");
    // An empty ranking leaves the rows as the layout has them.
    EXPECT_EQ(rows(ranking), std::vector<Row>(10, Row{false, "", ""}));
    EXPECT_TRUE(press(ranking, "on_back_click"));
    EXPECT_EQ(findFirst<WorldBossRankLayer>(page_), nullptr);
}

TEST(WorldBossRankText, TheShareOfTheBossLife) {
    struct Case {
        int damage;
        int life;
        const char* text;
    } cases[] = {
        {1500, 10000000, "1500 (0.01%)"},
        {10000000, 10000000, "10000000 (100.00%)"},
        {10000001, 10000000, "10000001 (100.00%)"},
        {1, 3, "1 (33.33%)"},
        {2, 3, "2 (66.67%)"},
    };
    for (const Case& c : cases) EXPECT_EQ(WorldBossRankLayer::damageText(c.damage, c.life), c.text);
}
