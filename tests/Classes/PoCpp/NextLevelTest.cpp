// Records that show what their next level gives: a record at the largest
// level a server can send has no next level, rather than wrapping round.
#include "PoCpp/battle_pass_level_log_pObject.h"
#include "PoCpp/card_pObject.h"
#include "PoCpp/card_skill_pObject.h"
#include "PoCpp/role_skill_pObject.h"
#include "support/EngineTest.h"

class NextLevelTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Rows for levels 1 and 2 of everything, so a wrapped level would find nothing either way but the
        // ordinary case finds its next row.
        writeTable("card_skill_type.json",
                   R"([{"id": 8, "level": 1, "add_att": 1}, {"id": 8, "level": 2, "add_att": 2}])");
        writeTable("card_nature.json", R"([{"id": 1, "nature_type": 1, "level": 2, "add_value": 5}])");
        writeTable("role_skill_level.json", R"([{"id": 1, "skill_type": 3, "level": 2}])");
        writeTable("battle_pass_level.json", R"([{"id": 2, "award_gold": 300}])");
    }
};

TEST_F(NextLevelTest, TheLargestLevelHasNoNextRow) {
    struct Case {
        const char* level;
        bool hasNext;
    };
    for (const Case& c : {Case{"1", true}, Case{"2147483647", false}}) {
        SCOPED_TRACE(c.level);
        const std::string level = c.level;
        auto* skill = card_skill_pObject::createFromJson(R"({"3": 8, "4": )" + level + "}");
        EXPECT_EQ(skill->get_next_skill_config() != skill->get_curr_skill_config(), c.hasNext);
        auto* card = card_pObject::createFromJson(R"({"19": )" + level + "}");
        EXPECT_EQ(card->get_nature_hp_next_add_value(), c.hasNext ? 5 : 0);
        auto* role = role_skill_pObject::createFromJson(R"({"2": 3, "3": )" + level + "}");
        EXPECT_EQ(role->get_next_skill_level_config() != nullptr, c.hasNext);
        auto* tower = battle_pass_level_log_pObject::createFromJson(R"({"2": )" + level + "}");
        EXPECT_EQ(tower->get_battle_pass_level_config() != nullptr, c.hasNext);
    }
}
