// The battle skill bar over loopback: a use of the union skill is sent from
// the bar's next update, once per use, never from the updates between.
#include <vector>

#include "WarScene/BattleSkillLayer.h"
#include "support/ScriptedServerTest.h"

using BattleSkillLayerTest = ScriptedServerTest;

TEST_F(BattleSkillLayerTest, EachUseSendsOneLaunchFromTheNextUpdate) {
    BattleSkillLayer* bar = BattleSkillLayer::create();
    ASSERT_NE(bar, nullptr);
    bar->set_battle_id(9);
    putOnStage(bar);
    struct Step {
        const char* name;
        bool use;
        std::vector<int> sent;  // the kinds sent meanwhile
    };
    const Step steps[] = {
        {"updates without a use", false, {}},
        {"a use", true, {101}},
        {"updates after it", false, {}},
        {"a second use", true, {101}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const size_t from = server_.requests().size();
        if (step.use) bar->use_union_skill();
        stepFrames(10);
        const std::vector<Received> sent = sentSince(from);
        ASSERT_EQ(kindsOf(sent), step.sent);
        if (!sent.empty()) {
            EXPECT_EQ(sent[0].json["params"], json(R"({"id": 9, "id2": 1})"));
        }
    }
}
