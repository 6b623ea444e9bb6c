// The records of a battle as the battle scene reads them: the description
// of the battle_info reply (its type and node row, the player's team, one
// enemy team per stage) and the pushed actions and results.
#include <string>
#include <vector>

#include "WarScene/AttackBattleObject.h"
#include "WarScene/BattleInitObject.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattlePushTargetData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleStageResultObject.h"
#include "WarScene/DefenderBattleObject.h"
#include "WarScene/WarTargetObject.h"
#include "WarScene/dropObject.h"
#include "engine/base/Array.h"
#include "support/EngineTest.h"

namespace {

// The positions of a list of WarTargetObject, in order.
std::vector<int> positions(lumen::Array* team) {
    std::vector<int> out;
    // A null team reads like an empty one here, so a test that must tell the two apart checks the
    // pointer itself first.
    if (team == nullptr) return out;
    // The cast is unchecked: the list may hold nothing but WarTargetObject.
    for (lumen::Ref* item : *team) out.push_back(static_cast<WarTargetObject*>(item)->get_card_pos());
    return out;
}

// A battle of three stages so far: the player's two card lists (only the
// first is the team), the enemy's teams of stages 1 to 3.
const char* const kThreeStages = R"({"i": 41, "toi": 7, "tim": 1700000000, "tp": 2,
    "ar": {"i": 3, "n": "Ann", "sk_tp": 2, "sk_lv": 4, "tp": 1, "stage": 3, "curr_s": 3, "sg_i": 0,
           "s_c": [[{"i": 11, "tp": 101, "po": 0, "hp": 900, "lv": 5, "sk_tp": 8, "tim": 2},
                    {"i": 12, "tp": 102, "po": 3, "hp": 800}],
                   [{"i": 13, "tp": 101, "po": 4, "hp": 700}]]},
    "dr": {"i": 0, "n": "Wolves", "tp": 2, "stage": 3, "curr_s": 3, "sg_i": 62, "f_t": 9,
           "s_c": [[{"tp": 501, "po": 0, "hp": 100}],
                   [{"tp": 501, "po": 1, "hp": 200}, {"tp": 502, "po": 2, "hp": 300}],
                   [{"tp": 502, "po": 2, "hp": 400}, {"tp": 501, "po": 4, "hp": 500}, {"tp": 501, "po": 5}]]}})";

}  // namespace

// Holds the config tables that the records look their rows up in. The ids are picked so that some
// lookups hit, some miss and some would find a different row in the wrong table.
class BattleRecordsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Node 1 is the row that battles without a node of their own fall back to, and node 7 is
        // an ordinary one. The differing npc_id, 10 against 70, tells which of them was taken.
        writeTable("battle_copy_node.json", R"([{"id": 1, "npc_id": 10}, {"id": 7, "npc_id": 70}])");
        writeTable("battle_npc_stage.json",
                   R"([{"id": 62, "npc_id": 70, "template_type": 3, "award_gold": 120, "award_stone": 4}])");
        // Card 101 stands in this table and in the NPC table with another image and quality, so a
        // read from the wrong table shows. Card 102 is only here and has no common_attack_effect,
        // which separates a row lacking the value from a missing row.
        writeTable("card_type.json", R"([{"id": 101, "image_file": "card_101", "quality": 4,
            "common_attack_effect": 6}, {"id": 102, "image_file": "card_102", "quality": 2}])");
        writeTable("npc_card_type.json", R"([{"id": 501, "image_file": "npc_501", "quality": 3,
            "common_attack_effect": 9}, {"id": 101, "image_file": "npc_101", "quality": 5}])");
        // The level-2 row comes first on purpose: a lookup that took the first row of skill 8
        // would miss the add_att of 3 that only the level-1 row has.
        writeTable("card_skill_type.json", R"([{"id": 8, "level": 2}, {"id": 8, "level": 1, "add_att": 3}])");
        writeTable("drop_object.json", R"([{"id": 30, "drop_type": 1}])");
    }
};

TEST_F(BattleRecordsTest, TheDescriptionGivesTheTypeTheTeamAndOneEnemyTeamPerStage) {
    // The same text goes to three readers, each taking its own part: the outer object here, "ar"
    // for the player and "dr" for the enemy. Keys such as "i" and "tp" occur at more than one
    // depth with different values, so a reader at the wrong depth is caught: the battle is 41, the
    // player's id 3.
    auto* init = BattleInitObject::create_json(kThreeStages);
    EXPECT_EQ(init->get_battle_id(), 41);
    EXPECT_EQ(init->get_battle_node_id(), 7);
    EXPECT_EQ(init->get_battle_time(), 1700000000);
    EXPECT_EQ(init->get_battle_type(), 2);
    ASSERT_NE(init->get_bcn_config(), nullptr);
    EXPECT_EQ(init->get_bcn_config()->getbattle_copy_node_npc_id(), 70);

    auto* attack = AttackBattleObject::createWithJson(kThreeStages);
    EXPECT_EQ(attack->get_battle_id(), 3);
    EXPECT_EQ(attack->get_battle_name(), "Ann");
    EXPECT_EQ(attack->get_battle_skill_type(), 2);
    EXPECT_EQ(attack->get_battle_skill_level(), 4);
    EXPECT_EQ(attack->get_battle_type(), 1);
    EXPECT_EQ(attack->get_battle_stage(), 3);
    EXPECT_EQ(attack->get_battle_cur_stage(), 3);
    // The second list is not the player's team.
    EXPECT_EQ(positions(attack->get_battle_teams()), (std::vector<int>{0, 3}));
    auto* captain = attack->get_battle_teams()->at<WarTargetObject>(0);
    EXPECT_EQ(captain->get_card_id(), 11);
    EXPECT_EQ(captain->get_card_type(), 101);
    EXPECT_EQ(captain->get_card_hp(), 900);
    EXPECT_EQ(captain->get_card_level(), 5);
    EXPECT_EQ(captain->get_card_hit_time(), 2);
    ASSERT_NE(captain->get_card_skill_config(), nullptr);  // the level-1 row of skill 8
    EXPECT_EQ(captain->get_card_skill_config()->getcard_skill_type_add_att(), 3);
    // The second card names no skill, so it has no skill row, and that is no error.
    EXPECT_EQ(attack->get_battle_teams()->at<WarTargetObject>(1)->get_card_skill_config(), nullptr);

    auto* defend = DefenderBattleObject::createWithJson(kThreeStages);
    EXPECT_EQ(defend->get_battle_name(), "Wolves");
    EXPECT_EQ(defend->get_battle_type(), 2);
    // This index is the key into battle_npc_stage.json; row 62 supplies the template type and the
    // two awards checked at the end.
    EXPECT_EQ(defend->get_battle_stage_index(), 62);
    EXPECT_EQ(defend->get_battle_f_t(), 9);
    lumen::Array* stages = defend->get_battle_stage_team();
    // One team per inner list of the enemy's "s_c", in the order sent, so the stage number less
    // one is the index.
    ASSERT_EQ(stages->count(), 3u);
    EXPECT_EQ(positions(stages->at<lumen::Array>(0)), (std::vector<int>{0}));
    EXPECT_EQ(positions(stages->at<lumen::Array>(1)), (std::vector<int>{1, 2}));
    EXPECT_EQ(positions(stages->at<lumen::Array>(2)), (std::vector<int>{2, 4, 5}));  // the one deployed
    // The last card was sent without "hp", and a missing number reads 0.
    EXPECT_EQ(stages->at<lumen::Array>(2)->at<WarTargetObject>(2)->get_card_hp(), 0);
    // The row's 3, 120 and 4 all differ from the 1, 0 and 0 given without a row, so these checks
    // cannot pass on defaults.
    EXPECT_EQ(defend->get_battle_npc_stage_template_type(), 3);
    EXPECT_EQ(defend->get_battle_npc_stage_award_gold(), 120);
    EXPECT_EQ(defend->get_battle_npc_stage_award_stone(), 4);
}

TEST_F(BattleRecordsTest, MissingSidesAndListsGiveEmptyTeamsAndTheStageRowsDefaults) {
    struct Case {
        const char* name;
        const char* body;
        // The positions expected in the player's team.
        std::vector<int> team;
        // How many enemy teams are expected; an empty team still counts as a stage.
        size_t stages;
    };
    // In "empty first list" the player's team stays empty although the second list has a card at
    // position 2, while the enemy's one empty list makes one stage. In "lists as text" the player
    // has only the list as text but the enemy the whole side, and its two lists, one of them
    // empty, give 2. In "stray elements" the 3, the "x" and the 7 are dropped, which leaves the
    // card at position 1 and a single stage.
    const Case cases[] = {
        {"no sides", R"({"i": 1, "tp": 2})", {}, 0},
        {"not JSON", "battle", {}, 0},
        {"empty lists", R"({"ar": {"s_c": []}, "dr": {"s_c": []}})", {}, 0},
        {"empty first list", R"({"ar": {"s_c": [[], [{"po": 2}]]}, "dr": {"s_c": [[]]}})", {}, 1},
        // Lists the server sent as JSON text read as the lists themselves.
        {"lists as text", R"({"ar": {"s_c": "[[{\"po\": 4}]]"}, "dr": "{\"s_c\": [[{\"po\": 1}], []]}"})", {4}, 2},
        // Elements that are no records are passed over.
        {"stray elements", R"({"ar": {"s_c": [[3, {"po": 1}, "x"]]}, "dr": {"s_c": [7, [{"po": 0}]]}})", {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* attack = AttackBattleObject::createWithJson(c.body);
        auto* defend = DefenderBattleObject::createWithJson(c.body);
        // Checked on its own because positions() would turn a null team into an empty list and
        // hide it.
        ASSERT_NE(attack->get_battle_teams(), nullptr);
        EXPECT_EQ(positions(attack->get_battle_teams()), c.team);
        ASSERT_NE(defend->get_battle_stage_team(), nullptr);
        EXPECT_EQ(defend->get_battle_stage_team()->count(), c.stages);
        // No body here gives a stage index that has a row, so the readers fall back: the template
        // type to 1 and both awards to 0.
        EXPECT_EQ(defend->get_battle_stage_config(), nullptr);
        EXPECT_EQ(defend->get_battle_npc_stage_template_type(), 1);
        EXPECT_EQ(defend->get_battle_npc_stage_award_gold(), 0);
        EXPECT_EQ(defend->get_battle_npc_stage_award_stone(), 0);
    }
}

TEST_F(BattleRecordsTest, BattlesWithoutANodeOfTheirOwnTakeNodeOne) {
    struct Case {
        int type;
        int node;
        int row;  // the node row's id, 0 when there is none
    };
    // Types 1, 4, 5 and 6 take row 1 whatever node is sent, even 99, which has no row. Types 2, 3
    // and 0 look up the node itself, so 7 finds row 7, while 99 and 0 find nothing.
    const Case cases[] = {
        {1, 7, 1}, {2, 7, 7}, {3, 7, 7}, {4, 7, 1}, {5, 7, 1}, {6, 7, 1}, {0, 7, 7}, {5, 99, 1}, {2, 99, 0}, {3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " node " + std::to_string(c.node));
        // The messages and checks of the case before must go first, as both are asserted for each
        // case alone.
        log_.clear();
        // An instance node without its row is a fault of the tables; a
        // tower floor never has one.
        if (c.row == 0 && c.type != 3) log_.expectCheck("BattleInitObject.cpp", "init_json");
        auto* init = BattleInitObject::create_json("{\"tp\": " + std::to_string(c.type) +
                                                   ", \"toi\": " + std::to_string(c.node) + "}");
        EXPECT_EQ(init->get_battle_node_id(), c.node);  // the node itself is kept
        if (c.row == 0) {
            EXPECT_EQ(init->get_bcn_config(), nullptr);
            // The message is wanted exactly when the type is not 3. For type 2 on node 99 the log
            // must hold "battle_node_id = 99" with the rest of the text; for type 3 on node 0 it
            // must not.
            EXPECT_EQ(log_.contains("battle_node_id = " + std::to_string(c.node) +
                                    "   BattleInitObject::init_json -- config"),
                      c.type != 3);
        } else {
            ASSERT_NE(init->get_bcn_config(), nullptr);
            EXPECT_EQ(init->get_bcn_config()->getbattle_copy_node_id(), c.row);
            EXPECT_EQ(log_.checks(), 0u);
        }
    }
}

TEST_F(BattleRecordsTest, ACardIsDrawnFromTheTableOfItsTargetType) {
    struct Case {
        const char* name;
        int cardType;
        // Each one is passed to set_target_type() in turn, so a list of two tests what a change of
        // type does to the row already found.
        std::vector<int> targetTypes;  // set in order
        std::string image;
        int quality;
        int effect;
        // Whether the player row and, below, the NPC row are still held at the end, which is asked
        // apart from what the readers return.
        bool cardRow;
        bool npcRow;
    };
    // Without a usable row the image is empty and quality and effect are both 1. A row that merely
    // lacks the effect gives 0 instead, as card 102 shows. Going from type 2 to 1 lets go of the
    // NPC row, whereas going from 1 to 3 keeps the player row and only the readers change their
    // answer.
    const Case cases[] = {
        {"not set yet", 101, {}, "", 1, 1, false, false},
        {"player card", 101, {1}, "card_101", 4, 6, true, false},
        {"row without an effect", 102, {1}, "card_102", 2, 0, true, false},
        {"NPC card", 501, {2}, "npc_501", 3, 9, false, true},
        {"the same id in the NPC table", 101, {2}, "npc_101", 5, 0, false, true},
        {"no player row", 501, {1}, "", 1, 1, false, false},
        {"no NPC row", 102, {2}, "", 1, 1, false, false},
        // Another type keeps the row but the readers no longer use it.
        {"other type after a player row", 101, {1, 3}, "", 1, 1, true, false},
        {"player row after an NPC row", 101, {2, 1}, "card_101", 4, 6, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* card = WarTargetObject::createWithJson("{\"tp\": " + std::to_string(c.cardType) + "}");
        // The row is looked up by this call and not when the card is created: with no call, card
        // 101 holds no row although the table has one.
        for (int type : c.targetTypes) card->set_target_type(type);
        // A new card already reports type 1, so that value alone does not mean its row has been
        // looked up.
        EXPECT_EQ(card->get_target_type(), c.targetTypes.empty() ? 1 : c.targetTypes.back());
        EXPECT_EQ(card->get_card_type_image_file(), c.image);
        EXPECT_EQ(card->get_card_type_quality(), c.quality);
        EXPECT_EQ(card->get_common_attack_effect(), c.effect);
        EXPECT_EQ(card->get_for_card_config() != nullptr, c.cardRow);
        EXPECT_EQ(card->get_for_npc_card_type_config() != nullptr, c.npcRow);
    }
}

TEST_F(BattleRecordsTest, ACardSaysWhetherItsSkillHasARow) {
    log_.clear();
    // Skill 8 is given without a level and still finds a row, so nothing is logged; skill 9 has no
    // row at any level.
    WarTargetObject::createWithJson(R"({"sk_tp": 8})");
    EXPECT_FALSE(log_.contains("SKILL==NULL"));
    WarTargetObject::createWithJson(R"({"sk_tp": 9})");
    EXPECT_TRUE(log_.contains("SKILL==NULL"));
}

TEST_F(BattleRecordsTest, AnActionKeepsEveryKeyAndItsTargetsInOrder) {
    auto* action = BattlePushData::createWithJson(R"({"i": 1, "tim": 2, "n_t": 3, "tp": 3, "sid": 1, "po": 4,
        "t_sid": 2, "ang": 60, "op_ang": 20, "rd": 5, "stage": 2, "ct": 1, "dp_c": 6, "dp_i": 7, "bstst": 1,
        "sk_tp": 8, "n_n": 9, "tar_l": [{"sid": 2, "po": 1, "dam": 150, "hp": 50, "b_ty": 1, "b_rd": 2},
                                        {"po": 3, "dam": 80, "hp": 0}]})");
    // Listed in the order of the keys in the text above, so the expected numbers can be compared
    // with it from left to right. Several keys share a value, such as "n_t" and "tp" with 3, so a
    // swap between those two would not show here.
    const std::vector<int> values = {action->get_battle_push_id(),
                                     action->get_battle_push_time(),
                                     action->get_battle_push_n_nt(),
                                     action->get_battle_push_ty(),
                                     action->get_battle_push_sid(),
                                     action->get_battle_push_pos(),
                                     action->get_battle_push_t_sid(),
                                     action->get_battle_push_ang(),
                                     action->get_battle_push_op_ang(),
                                     action->get_battle_push_rd(),
                                     action->get_battle_push_sta(),
                                     action->get_battle_push_ct(),
                                     action->get_battle_push_drop_card(),
                                     action->get_battle_push_drop_item(),
                                     action->get_battle_push_bstst(),
                                     action->get_battle_push_skill_type(),
                                     action->get_push_number()};
    EXPECT_EQ(values, (std::vector<int>{1, 2, 3, 3, 1, 4, 2, 60, 20, 5, 2, 1, 6, 7, 1, 8, 9}));
    lumen::Array* targets = action->get_tar_list();
    ASSERT_EQ(targets->count(), 2u);
    auto* first = targets->at<BattlePushTargetData>(0);
    EXPECT_EQ(
        (std::vector<int>{first->get_battle_push_target_sid(), first->get_battle_push_target_pos(),
                          first->get_battle_push_target_dam(), first->get_battle_push_target_hp(),
                          first->get_battle_push_target_buffer_type(), first->get_battle_push_target_buffer_rd()}),
        (std::vector<int>{2, 1, 150, 50, 1, 2}));
    EXPECT_EQ(targets->at<BattlePushTargetData>(1)->get_battle_push_target_pos(), 3);
    // The second target was sent without "sid", which reads 0; it does not take over the first
    // target's 2.
    EXPECT_EQ(targets->at<BattlePushTargetData>(1)->get_battle_push_target_sid(), 0);

    // Values of another kind read 0; no targets give an empty list.
    auto* odd = BattlePushData::createWithJson(R"({"tp": "3", "ang": 2.5, "sid": true, "n_n": 3000000000})");
    // Nothing is converted, cut or wrapped: the text "3" does not become 3, nor 2.5 become 2, nor
    // true become 1. The last number, 3000000000, is above 2147483647, the largest 32-bit signed
    // value, and gives 0 as well.
    EXPECT_EQ((std::vector<int>{odd->get_battle_push_ty(), odd->get_battle_push_ang(), odd->get_battle_push_sid(),
                                odd->get_push_number()}),
              (std::vector<int>{0, 0, 0, 0}));
    // The list exists even when no targets were sent, so it can be walked without a null check.
    ASSERT_NE(odd->get_tar_list(), nullptr);
    EXPECT_EQ(odd->get_tar_list()->count(), 0u);
    EXPECT_EQ(BattleStageResultObject::createWithJson(R"({"i": 2, "n_n": 4})")->get_stage_result_id(), 2);
}

TEST_F(BattleRecordsTest, AResultReadsDiamondsAndPrestigeTwiceAndItsDrops) {
    // "d" and "p" are each read into two separate fields, which is why 15 and 6 are expected twice
    // below.
    auto* result = BattleResultObject::createWithJson(R"({"i": 1, "ty": 2, "rst": 1, "n": "Wolves", "o_i": 3,
        "g": 150, "stn": 4, "d": 15, "p": 6, "r_ex": 70, "c_ex": 80, "dp_i_tp": 9, "dp_i_c": 2, "n_n": 12,
        "d_o_l": [{"drp": 30, "cnt": 2}, {"drp": 31, "cnt": 1}]})");
    EXPECT_EQ(result->get_battle_result_id(), 1);
    EXPECT_EQ(result->get_battle_result_type(), 2);
    EXPECT_EQ(result->get_battle_result_rst(), BattleResultObject::kWon);
    EXPECT_EQ(result->get_battle_result_n(), "Wolves");
    EXPECT_EQ(result->get_battle_result_o_i(), 3);
    EXPECT_EQ(result->get_battle_result_gold(), 150);
    EXPECT_EQ(result->get_battle_result_stone(), 4);
    EXPECT_EQ(result->get_battle_result_diamond(), 15);
    EXPECT_EQ(result->get_battle_result_d(), 15);
    EXPECT_EQ(result->get_battle_result_prestige(), 6);
    EXPECT_EQ(result->get_battle_result_p(), 6);
    EXPECT_EQ(result->get_battle_result_role_exp(), 70);
    EXPECT_EQ(result->get_battle_result_card_exp(), 80);
    EXPECT_EQ(result->get_battle_indiana_drop_type(), 9);
    EXPECT_EQ(result->get_battle_indiana_drop_count(), 2);
    EXPECT_EQ(result->get_push_number(), 12);
    EXPECT_EQ(result->get_battle_node_id(), 0);  // the scene gives it the node
    // The two fields of a key are two fields.
    result->set_battle_result_d(1);
    EXPECT_EQ(result->get_battle_result_diamond(), 15);

    lumen::Array* drops = result->get_battle_result_d_o_l();
    // A drop whose id has no row stays in the list and only lacks its config, so code that walks
    // the drops must check getdrop_config() before using it.
    ASSERT_EQ(drops->count(), 2u);
    auto* known = drops->at<dropObject>(0);
    EXPECT_EQ(known->getdrop_object_id(), 30);
    EXPECT_EQ(known->getdrop_count(), 2);
    ASSERT_NE(known->getdrop_config(), nullptr);
    EXPECT_EQ(known->getdrop_config()->getdrop_object_drop_type(), 1);
    EXPECT_EQ(drops->at<dropObject>(1)->getdrop_config(), nullptr);  // no row

    // With nothing but the outcome sent, the name is empty, the numbers are 0 and the drop list is
    // empty but not null.
    auto* bare = BattleResultObject::createWithJson(R"({"rst": 2})");
    EXPECT_EQ(bare->get_battle_result_n(), "");
    EXPECT_EQ(bare->get_battle_result_diamond(), 0);
    ASSERT_NE(bare->get_battle_result_d_o_l(), nullptr);
    EXPECT_EQ(bare->get_battle_result_d_o_l()->count(), 0u);
}
