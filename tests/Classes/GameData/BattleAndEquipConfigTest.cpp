/*
 * Checks two configuration readers, one for battles and one for equipment, against small JSON
 * tables. The fixture writes the tables before a test asks for either shared config, and the rows
 * are chosen to hit edges: duplicate ids, positions out of range, references without a row, and
 * steps stored out of order. The battle tests go from a rank or position to a row or screen point.
 * The equipment tests follow ids from one table to the next, from a piece to its name, its suit
 * and the bonuses of that suit.
 */
#include <climits>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/equip_config.h"
#include "PoCpp/equip_pObject.h"
#include "support/EngineTest.h"

class BattleAndEquipConfigTest : public EngineTest {
protected:
    // Rows omit columns on purpose, such as boss_position or strengthen_hp, so the tests also rely
    // on how an absent value reads.
    void SetUp() override {
        EngineTest::SetUp();
        writeTable("arena_award.json",
                   R"([{"id": 1, "start_rank": 1, "end_rank": 10}, {"id": 2, "start_rank": 11, "end_rank": 50}])");
        // position_type counts from 1 while the callers count positions from 0, so the row with
        // position_type 1 answers for position 0.
        writeTable("template_type.json", R"([
            {"id": 1, "template_type": 1, "position_type": 1, "position_x": 101, "position_y": -60},
            {"id": 2, "template_type": 2, "position_type": 1, "position_x": -7, "position_y": 7, "boss_position": 1},
            {"id": 3, "template_type": 2, "position_type": 2, "position_x": 0, "position_y": 0}])");
        writeTable("battle_copy.json", R"([{"id": 4, "chapter_index": 1, "type": 1}])");
        // Id 1 occurs twice with different names and positions, and id 9 has position 7, one
        // beyond the six slots.
        writeTable("equip.json", R"([
            {"id": 1, "name": 500, "position": 1, "quality": 2, "strengthen_hp": 10, "strengthen_speed": 3},
            {"id": 2, "position": 2, "quality": 1},
            {"id": 1, "name": 501, "position": 3, "quality": 4},
            {"id": 9, "position": 7}])");
        // Suit 5 names pieces 1, 2, 9 and 404. The last has no row in the equipment table.
        writeTable("equip_suit_component.json", R"([{"id": 1, "equip_suit_id": 5, "equip_id": 1},
            {"id": 2, "equip_suit_id": 5, "equip_id": 2}, {"id": 3, "equip_suit_id": 5, "equip_id": 9},
            {"id": 4, "equip_suit_id": 5, "equip_id": 404}])");
        writeTable("equip_with_suit.json", R"([{"id": 1, "equip_id": 2, "suit_id": 5}])");
        // The steps of suit 5 are stored as 4 and then 2, with a row of suit 6 between them, so a
        // lookup has to both filter and order.
        writeTable("equip_suit_add.json", R"([{"id": 1, "equip_suit_id": 5, "component_count": 4},
            {"id": 2, "equip_suit_id": 6, "component_count": 2}, {"id": 3, "equip_suit_id": 5, "component_count": 2}])");
        writeTable("string.json", R"([{"id": 501, "desc": "玄铁剑"}])");
    }
};

TEST_F(BattleAndEquipConfigTest, RankBandsTemplatesAndFreshRows) {
    BattleConfig* battle = BattleConfig::shareConfig();
    struct Case {
        int rank, id;
    };
    // Both ends of a band belong to it: rank 10 is still in the first band and 11 starts the
    // second. Ranks 51 and 0 lie outside both bands and give a null row, written here as id 0.
    for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{51, 0}, Case{0, 0}}) {
        arena_awardObject* row = battle->loadRankAward(c.rank);
        EXPECT_EQ(row != nullptr ? row->getarena_award_id() : 0, c.id) << c.rank;
    }
    EXPECT_EQ(battle->loadTemplateTypeForStageIdAndPos(2, 0)->gettemplate_type_id(), 2);
    lumen::Point centre(160, 240);
    // Offsets halved toward zero: 101 -> 50, -60 -> -30, -7 -> -3.
    EXPECT_EQ(battle->load_template_role_card_type(0), lumen::Point(centre.x + 50, centre.y + 30));
    // The same offset -30 moves a monster to y 210 but the role card to y 270, because the role
    // side subtracts the y offset. The x offset is added on both sides.
    EXPECT_EQ(battle->load_template_monster_type(1, 0), lumen::Point(centre.x + 50, centre.y - 30));
    EXPECT_EQ(battle->load_template_monster_type(2, 0), lumen::Point(centre.x - 3, centre.y + 3));
    // Without a row the answer is the point 0, 0 and not the centre of the screen.
    EXPECT_EQ(battle->load_template_monster_type(2, 4), lumen::Point(0, 0));
    // Row 2 has boss_position 1. Row 3 leaves the column out, and template type 3 has no row at
    // all; both count as no boss.
    EXPECT_TRUE(battle->load_template_monster_pos_is_boos(2, 0));
    EXPECT_FALSE(battle->load_template_monster_pos_is_boos(2, 1));
    EXPECT_FALSE(battle->load_template_monster_pos_is_boos(3, 0));
    battle_copyObject* a = battle->loadChaterForId(4);
    battle_copyObject* b = battle->loadChaterForId(4);
    // Two calls for one id give two objects with equal values, so rows from this lookup cannot be
    // compared by pointer.
    EXPECT_NE(a, b);
    EXPECT_EQ(a->getbattle_copy_chapter_index(), b->getbattle_copy_chapter_index());
}

// A formation position is the template row's "position_type" less one, for
// any position a battle names: at the ends of the integers there is no row.
TEST_F(BattleAndEquipConfigTest, PositionsAtTheEndsOfTheIntegersHaveNoTemplate) {
    BattleConfig* battle = BattleConfig::shareConfig();
    // The position plus one does not fit an int at INT_MAX, and position_type less one does not
    // fit at INT_MIN, so a plain sum or difference could overflow on such input.
    for (int pos : {INT_MAX, INT_MIN}) {
        SCOPED_TRACE(pos);
        EXPECT_EQ(battle->loadTemplateTypeForStageIdAndPos(2, pos), nullptr);
        EXPECT_EQ(battle->load_template_role_card_type(pos), lumen::Point(0, 0));
        EXPECT_EQ(battle->load_template_monster_type(2, pos), lumen::Point(0, 0));
        EXPECT_FALSE(battle->load_template_monster_pos_is_boos(2, pos));
    }
}

TEST_F(BattleAndEquipConfigTest, EquipmentKindsSuitsAndBonuses) {
    equip_config* equip = equip_config::shareConfig();
    // A duplicate id: the later row, in the later storage place.
    EXPECT_EQ(equip->query_equip_by_type_id(1)->getequip_position(), 3);
    EXPECT_EQ(equip->get_equip_type_list()->keys(), (std::vector<std::string>{"2", "1", "9"}));
    // The name is looked up in two steps: the row gives 501 and the string table turns that into
    // text. The earlier row of id 1 has name 500, which has no text here, so the result also shows
    // which row won.
    EXPECT_EQ(equip->get_equip_name_by_type(1), "玄铁剑");
    EXPECT_EQ(equip->get_equip_name_by_type(77), "");
    // Qualities 1 and 5 both come out white, while 4 has a colour of its own.
    for (int q : {1, 5}) EXPECT_EQ(equip->get_equip_name_color_by_quality(q), lumen::Color3B(255, 255, 255));
    EXPECT_EQ(equip->get_equip_name_color_by_quality(4), lumen::Color3B(220, 115, 255));

    // A piece goes to the slot of its position less one: position 3 fills slots[2] and position 2
    // fills slots[1]. The return value counts the slots filled, not the components listed.
    std::vector<equipObject*> slots(6, nullptr);
    EXPECT_EQ(equip->fill_suit_equip_type_vector(5, slots), 2);  // position 7 skipped, 404 unknown
    EXPECT_EQ(slots[2], equip->query_equip_by_type_id(1));
    EXPECT_EQ(slots[1], equip->query_equip_by_type_id(2));
    EXPECT_TRUE(log_.contains("outside the six slots"));

    std::vector<ST_EQUIP_STRENGTHEN_PROPERTY> bonuses{{1, 1}};
    // A row made from null data has no bonuses, so the list still holds one entry after this call.
    equip->fill_equip_strengthen_add_property_vect(equipObject::createWithJsonData(nullptr), bonuses);
    // The row is changed in place after loading. Hp 10 and speed 3 add two entries in that order,
    // so the list grows from 1 to 3.
    auto* kind = equip_config::shareConfig()->get_equip_type_list()->get<equipObject>("2");
    kind->setequip_strengthen_hp(10);
    kind->setequip_strengthen_speed(3);
    equip->fill_equip_strengthen_add_property_vect(kind, bonuses);  // appended, not cleared
    ASSERT_EQ(bonuses.size(), 3u);
    EXPECT_EQ(bonuses[1].string_id, 200016);
    EXPECT_EQ(bonuses[1].value, 10);
    EXPECT_EQ(bonuses[2].string_id, 200021);

    std::vector<equip_suit_addObject*> steps;
    // Piece 2 leads to suit 5 through the equip_with_suit table, and the steps come back ascending
    // by component count, 2 before 4.
    equip->get_equip_suit_vector(2, steps);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]->getequip_suit_add_component_count(), 2);
    EXPECT_EQ(steps[1]->getequip_suit_add_component_count(), 4);
    equip->get_equip_suit_vector(1, steps);  // no suit: emptied
    EXPECT_TRUE(steps.empty());

    // Field "10" of a player's piece answers for string id 200021, the same id the speed bonus
    // carried above. A property the piece does not have reads as 0.
    auto* piece = equip_pObject::createFromJson(R"({"10": 12})");
    EXPECT_EQ(equip->get_equip_property_by_string_id(piece, 200021), 12);
    EXPECT_EQ(equip->get_equip_property_by_string_id(piece, 200022), 0);
}
