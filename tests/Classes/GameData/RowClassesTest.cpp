/*
 * Runs the same checks over the table row classes listed in EVERY_ROW_CLASS, which pairs each
 * class with its number of keys. rowClasses turns that list into RowClass records whose functions
 * hide the concrete type, so one loop can create, load, copy and write back rows of each kind. The
 * tests cover the trip from dictionary to row and back, values of the wrong kind, and the
 * agreement of two ways to load a file: straight into rows, or through parsed dictionaries. Two
 * smaller tests look at single classes and at the ownership of a recipe's chip row.
 */
#include <functional>
#include <string>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameData/TableRows.h"
#include "GameData/arena_awardObject.h"
#include "GameData/battle_copyObject.h"
#include "GameData/battle_copy_nodeObject.h"
#include "GameData/battle_copy_sectionObject.h"
#include "GameData/battle_npcObject.h"
#include "GameData/battle_npc_stageObject.h"
#include "GameData/battle_pass_levelObject.h"
#include "GameData/boss_battleObject.h"
#include "GameData/boss_battle_awardObject.h"
#include "GameData/buff_typeObject.h"
#include "GameData/card_levelObject.h"
#include "GameData/card_natureObject.h"
#include "GameData/card_skill_buff_typeObject.h"
#include "GameData/card_skill_typeObject.h"
#include "GameData/card_takeObject.h"
#include "GameData/card_take_objectObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/card_unionObject.h"
#include "GameData/card_union_by_class_idObject.h"
#include "GameData/card_union_cardObject.h"
#include "GameData/create_role_cardObject.h"
#include "GameData/drop_chapterObject.h"
#include "GameData/drop_objectObject.h"
#include "GameData/equipObject.h"
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "GameData/item_typeObject.h"
#include "GameData/logic_paramObject.h"
#include "GameData/npc_card_typeObject.h"
#include "GameData/online_awardObject.h"
#include "GameData/role_expObject.h"
#include "GameData/role_nameObject.h"
#include "GameData/role_skillObject.h"
#include "GameData/role_skill_levelObject.h"
#include "GameData/role_titleObject.h"
#include "GameData/skill_effect_typeObject.h"
#include "GameData/small_game_typeObject.h"
#include "GameData/stringObject.h"
#include "GameData/taskObject.h"
#include "GameData/task_awardObject.h"
#include "GameData/template_typeObject.h"
#include "GameData/union_skill_qteObject.h"
#include "Util/NodexJson.h"
#include "support/EngineTest.h"

namespace {

// Every row class of the game with its number of keys.
#define EVERY_ROW_CLASS(ROW)       \
    ROW(arena_award, 6)            \
    ROW(battle_copy, 10)           \
    ROW(battle_copy_node, 7)       \
    ROW(battle_copy_section, 11)   \
    ROW(battle_npc, 4)             \
    ROW(battle_npc_stage, 12)      \
    ROW(battle_pass_level, 14)     \
    ROW(boss_battle, 10)           \
    ROW(boss_battle_award, 5)      \
    ROW(buff_type, 5)              \
    ROW(card_level, 7)             \
    ROW(card_nature, 10)           \
    ROW(card_skill_buff_type, 2)   \
    ROW(card_skill_type, 22)       \
    ROW(card_take, 2)              \
    ROW(card_take_object, 7)       \
    ROW(card_type, 47)             \
    ROW(card_union, 9)             \
    ROW(card_union_by_class_id, 5) \
    ROW(card_union_card, 3)        \
    ROW(create_role_card, 3)       \
    ROW(drop_chapter, 3)           \
    ROW(drop_object, 7)            \
    ROW(equip, 27)                 \
    ROW(equip_suit, 2)             \
    ROW(equip_suit_add, 9)         \
    ROW(equip_suit_component, 3)   \
    ROW(equip_with_suit, 3)        \
    ROW(item_chip, 6)              \
    ROW(item_chip_compound, 4)     \
    ROW(item_type, 9)              \
    ROW(logic_param, 3)            \
    ROW(npc_card_type, 16)         \
    ROW(online_award, 5)           \
    ROW(role_exp, 11)              \
    ROW(role_name, 2)              \
    ROW(role_skill, 5)             \
    ROW(role_skill_level, 9)       \
    ROW(role_title, 11)            \
    ROW(skill_effect_type, 11)     \
    ROW(small_game_type, 4)        \
    ROW(string, 2)                 \
    ROW(task, 9)                   \
    ROW(task_award, 5)             \
    ROW(template_type, 6)          \
    ROW(union_skill_qte, 3)

// One row class behind a common face: the functions take and return JsonObject, so the loops below
// need no templates.
struct RowClass {
    const char* name;
    // The expected number of keys that a row writes back; a column added to or removed from a
    // class must be changed in the list too.
    size_t keys;
    // Builds a row from a dictionary; a null dictionary gives a row of defaults.
    std::function<JsonObject*(lumen::Dictionary*)> create;
    // Rows straight from the parsed file, as the managers load them.
    std::function<lumen::Array*(const std::string&)> load;
    // The argument must be a row of this same class, since the function casts it down without a
    // check.
    std::function<JsonObject*(JsonObject*)> copy;
};

std::vector<RowClass> rowClasses() {
    std::vector<RowClass> out;
// #TB gives the table name as text and TB##Object the class, so ROW(task, 9) adds {"task", 9, ...}
// with functions that call taskObject. The macro is dropped again after use to keep its short name
// out of the rest of the file.
#define ROW(TB, N)                                                                                 \
    out.push_back({#TB, N, [](lumen::Dictionary* d) { return TB##Object::createWithJsonData(d); }, \
                   [](const std::string& file) { return table_rows::load<TB##Object>(file); },     \
                   [](JsonObject* row) { return static_cast<TB##Object*>(row)->copyRow(); }});
    EVERY_ROW_CLASS(ROW)
#undef ROW
    return out;
}

lumen::Dictionary* parse(const std::string& json) {
    auto* d = lumen::Dictionary::create();
    NodexJson::jsonToDictionary(json, d);
    return d;
}

}  // namespace

using RowClassesTest = EngineTest;

TEST_F(RowClassesTest, EveryClassReadsAndWritesAllItsKeys) {
    auto classes = rowClasses();
    // The two totals, 46 classes here and 376 keys at the end, are written out by hand, so a line
    // lost from the list is noticed even though the loop would simply skip that class.
    EXPECT_EQ(classes.size(), 46u);
    size_t total = 0;
    for (const auto& cls : classes) {
        SCOPED_TRACE(cls.name);
        // A row of defaults lists every key, each 0 or "".
        lumen::Dictionary* defaults = cls.create(nullptr)->toJsonDictionary();
        // An assertion, not an expectation: the defaults supply the keys for all that follows, so
        // a wrong set ends the test here.
        ASSERT_EQ(defaults->count(), cls.keys);
        total += cls.keys;
        // Distinct values for every key survive a trip through the row.
        lumen::Dictionary* input = lumen::Dictionary::create();
        // Shared by texts and integers, so no two keys of a row get the same number and swapped
        // columns show up.
        int n = 1;
        for (const auto& entry : *defaults) {
            // The kind of the default value tells the kind of the column: a String marks a text
            // key, anything else must be an Integer.
            if (lumen::as<lumen::String>(entry.second)) {
                input->set(entry.first, lumen::String::create("text " + std::to_string(n++)));
            } else {
                EXPECT_EQ(lumen::as<lumen::Integer>(entry.second)->value(), 0);
                // Starts at 1 * 7 - 100 = -93 and turns positive at n = 15 with 5, so wide rows
                // try both signs. It never gives 0, because 100 is no multiple of 7, and so a key
                // that was not read cannot pass as its default.
                input->set(entry.first, lumen::Integer::create(n++ * 7 - 100));
            }
        }
        lumen::Dictionary* back = cls.create(input)->toJsonDictionary();
        // Walks the input rather than the output, so a key that the row fails to write back is
        // looked up and missed.
        for (const auto& entry : *input) {
            if (auto* s = lumen::as<lumen::String>(entry.second)) {
                EXPECT_EQ(back->get<lumen::String>(entry.first)->text(), s->text()) << entry.first;
            } else {
                EXPECT_EQ(back->get<lumen::Integer>(entry.first)->value(),
                          lumen::as<lumen::Integer>(entry.second)->value())
                    << entry.first;
            }
        }
    }
    EXPECT_EQ(total, 376u);
}

TEST_F(RowClassesTest, ValuesOfTheWrongKindReadAsDefaults) {
    struct Case {
        const char* json;
        int id;
        int skillType;
        std::string flyName;
    };
    // Nothing is converted: 1.5 is not cut to 1, true is not 1 and the text "12" is not 12.
    // 3000000000 is too large for a 32-bit int and reads as 0 instead of wrapping. A bad value
    // affects its own key only, as does a missing one.
    const Case cases[] = {
        {R"({"id": 7, "skill_type": 3, "fly_act_name": "fire"})", 7, 3, "fire"},
        {R"({"id": -5})", -5, 0, ""},
        {R"({"id": 1.5, "skill_type": true, "fly_act_name": 12})", 0, 0, ""},
        {R"({"id": null, "skill_type": 3000000000})", 0, 0, ""},
        {R"({"id": "12", "skill_type": [1], "fly_act_name": {"a": 1}})", 0, 0, ""},
        {R"({"unknown": 9})", 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        auto* row = skill_effect_typeObject::createWithJsonData(parse(c.json));
        EXPECT_EQ(row->getskill_effect_type_id(), c.id);
        EXPECT_EQ(row->getskill_effect_type_skill_type(), c.skillType);
        EXPECT_EQ(row->getskill_effect_type_fly_act_name(), c.flyName);
        // These two keys appear in none of the cases, so they must hold their defaults whatever
        // the other values were.
        EXPECT_EQ(row->getskill_effect_type_hit_act_time(), 0);
        EXPECT_EQ(row->getskill_effect_type_song_act_name(), "");
    }
    // The union-by-class table names its id key with a trailing blank.
    EXPECT_EQ(card_union_by_class_idObject::createWithJsonData(parse(R"({"id ": 4})"))->getcard_union_by_class_id_id(),
              4);
    EXPECT_EQ(card_union_by_class_idObject::createWithJsonData(parse(R"({"id": 4})"))->getcard_union_by_class_id_id(),
              0);
}

TEST_F(RowClassesTest, FixedKindDropsAndRecipeMembers) {
    struct Case {
        drop_objectObject* row;
        int kind;
        int count;
    };
    // Each factory fixes the drop type, from 1 for gold to 5 for card experience, and its argument
    // becomes the count.
    const Case cases[] = {
        {drop_objectObject::createWithGold(500), 1, 500},  {drop_objectObject::createWithDiamond(3), 2, 3},
        {drop_objectObject::createWithStone(40), 3, 40},   {drop_objectObject::createWithRoleExp(8), 4, 8},
        {drop_objectObject::createWithCardExp(20), 5, 20},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.row->getdrop_object_drop_type(), c.kind);
        EXPECT_EQ(c.row->getdrop_object_object_count(), c.count);
        // The other five of the row's seven keys are expected to add up to 0.
        EXPECT_EQ(c.row->getdrop_object_id() + c.row->getdrop_object_drop_id() + c.row->getdrop_object_object_type() +
                      c.row->getdrop_object_start_prob() + c.row->getdrop_object_end_prob(),
                  0);
    }
    auto* recipe = item_chip_compoundObject::createWithJsonData(nullptr);
    auto* chip = item_chipObject::createWithJsonData(nullptr);
    recipe->set_config(chip);
    recipe->set_config(chip);  // the same row again: kept, not released
    EXPECT_EQ(recipe->get_config(), chip);
    // One reference from creation and one held by the recipe; setting the same row twice must not
    // add a third.
    EXPECT_EQ(chip->refCount(), 2u);
    recipe->set_config(nullptr);
    // Clearing the config gives back the recipe's reference only, so the row itself is still alive
    // here.
    EXPECT_EQ(chip->refCount(), 1u);
}

namespace {

// One table file that holds, for the given keys (a row of defaults as
// toJsonDictionary gives it): a row of distinct values, a row of values of
// every wrong kind, a row with an unknown and a repeated member, an empty
// row, and elements that are no objects (the bridge keeps 7, "x", [1] and
// -1 as rows of defaults and drops the rest).
std::string trickyTable(lumen::Dictionary* defaults) {
    // Picked in turn by the key's position, so a class with at least eight keys meets more of them
    // than a narrow one.
    const char* wrongForInt[] = {"\"12\"", "1.5", "true", "null", "3000000000", "-2147483648", "[1]", "{\"a\": 1}"};
    // The last entry is a proper text, so a right value also stands among the wrong ones and has
    // to survive.
    const char* wrongForText[] = {"5", "null", "[\"x\"]", "{\"a\": \"b\"}", "\"fits\""};
    std::string distinct;
    std::string wrong;
    size_t n = 0;
    for (const auto& entry : *defaults) {
        const bool text = lumen::as<lumen::String>(entry.second) != nullptr;
        const std::string key = "\"" + entry.first + "\": ";
        const std::string sep = n == 0 ? "" : ", ";
        // The cast to int matters: n is unsigned, and at n = 0 the sum 0 * 7 - 100 would wrap to a
        // huge number instead of giving -100.
        distinct += sep + key + (text ? "\"text " + std::to_string(n) + "\"" : std::to_string(int(n) * 7 - 100));
        // At n = 9, for example, an integer key gets entry 9 % 8 = 1, which is 1.5, and a text key
        // gets entry 9 % 5 = 4, "fits".
        wrong += sep + key + (text ? wrongForText[n % 5] : wrongForInt[n % 8]);
        ++n;
    }
    // Needs at least one key in defaults, since begin() is dereferenced.
    const std::string first = "\"" + defaults->begin()->first + "\"";
    // Twelve elements: four objects and eight others, of which four are kept, so the loaders must
    // return 4 + 4 = 8 rows. The repeated member has the values 1 and 2, so both loaders must
    // settle on the same one.
    return "[{" + distinct + "}, {" + wrong + "}, {\"unknown\": 1, " + first + ": 1, " + first +
           ": 2}, {}, 7, \"x\", [1], null, true, 2.5, 3000000000, -1]";
}

}  // namespace

TEST_F(RowClassesTest, RowsStraightFromTheFileAreTheRowsOfTheParsedDictionaries) {
    for (const auto& cls : rowClasses()) {
        SCOPED_TRACE(cls.name);
        const std::string file = std::string(cls.name) + ".json";
        // The class's own defaults supply the keys, so a new column is covered here with no change
        // to the test.
        writeTable(file, trickyTable(cls.create(nullptr)->toJsonDictionary()));
        lumen::Array* straight = cls.load(file);
        lumen::Array* parsed = LoadConfig::loadJsonToArray(file);
        // Both counts must hold before the loop, which uses one index for the two arrays.
        ASSERT_EQ(straight->count(), 8u);
        ASSERT_EQ(parsed->count(), straight->count());
        for (size_t i = 0; i < straight->count(); ++i) {
            SCOPED_TRACE(i);
            auto* row = static_cast<JsonObject*>(straight->at(i));
            // An element that is no dictionary, such as 7 or "x", makes the cast give null, and
            // create then builds the row of defaults that the straight loader must match.
            const std::string expected =
                NodexJson::serializeObject(cls.create(lumen::as<lumen::Dictionary>(parsed->at(i)))->toJsonDictionary());
            // Comparing the serialized text covers all keys at once and prints both rows when they
            // differ.
            EXPECT_EQ(NodexJson::serializeObject(row->toJsonDictionary()), expected);
            // A copy is another row of the same values.
            JsonObject* copy = cls.copy(row);
            EXPECT_NE(copy, row);
            EXPECT_EQ(NodexJson::serializeObject(copy->toJsonDictionary()), expected);
        }
    }
}
