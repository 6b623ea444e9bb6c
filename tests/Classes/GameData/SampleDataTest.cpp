// The table files that ship in Resources/Json (written by tools/sample_data.py):
// every file reads as rows of its class, and every id a row names, a screen
// looks up or the client fixes resolves through the managers that the game
// uses. Each ctest case runs in a process of its own, so the managers, which
// are created on first use, read the repository's files.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/arena_awardObject.h"
#include "GameData/battle_copyObject.h"
#include "GameData/battle_copy_nodeObject.h"
#include "GameData/battle_copy_sectionObject.h"
#include "GameData/battle_npcObject.h"
#include "GameData/battle_npc_stageObject.h"
#include "GameData/battle_pass_levelObject.h"
#include "GameData/boss_battleObject.h"
#include "GameData/boss_battle_awardObject.h"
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
#include "GameData/equip_config.h"
#include "GameData/equip_suitObject.h"
#include "GameData/equip_suit_addObject.h"
#include "GameData/equip_suit_componentObject.h"
#include "GameData/equip_with_suitObject.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "GameData/item_typeObject.h"
#include "GameData/npc_card_typeObject.h"
#include "GameData/online_awardObject.h"
#include "GameData/role_expObject.h"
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
#include "Util/TextFormat.h"
#include "Util/ValueUtil.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "support/EngineTest.h"

namespace {

using Rows = std::vector<lumen::Dictionary*>;

// The parsed rows of a table file, in file order (null for an element that
// is not an object).
Rows table(const std::string& file) {
    // Elements are borrowed: the vector holds plain pointers and neither retains nor releases
    // them, so it must not outlive the parsed array's rows. An element of the wrong type stays in
    // the result as null instead of being skipped, which keeps an index here equal to the position
    // in the file.
    Rows rows;
    for (lumen::Ref* item : *LoadConfig::loadJsonToArray(file)) rows.push_back(lumen::as<lumen::Dictionary>(item));
    return rows;
}

// A null row and a missing key take the same path, since both hand null to the converter. Callers
// can therefore run over table() without testing each element first; only the first test insists
// that the rows are real objects with complete keys.
int num(lumen::Dictionary* row, const std::string& key) {
    return ValueUtil::getIntForObject(row != nullptr ? row->get(key) : nullptr);
}

// Text counterpart of num(), with the same treatment of a null row or an absent key.
std::string str(lumen::Dictionary* row, const std::string& key) {
    return ValueUtil::getStrForObject(row != nullptr ? row->get(key) : nullptr);
}

// The conversions of a text used as a format, in order ("sd" for "%s ... %d");
// "%%" is none.
std::string directives(const std::string& text) {
    // Scans for '%', skips what may stand between it and the conversion letter, and keeps that
    // letter. For "%5d%%" the '5' is skipped and 'd' is kept, then the second '%' meets another
    // '%' and adds nothing, so the result is "d".
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') continue;
        // Flags, width and precision are skipped, but length modifiers are not: "%ld" would yield
        // "l" and so not match an expected "d". A space is a flag, so plain text such as "5% up"
        // yields "u" and counts as a conversion.
        size_t j = i + 1;
        while (j < text.size() && std::string("-+ #0123456789.").find(text[j]) != std::string::npos) ++j;
        // A '%' at the very end of the text has no letter after it; the bound check keeps the scan
        // inside the string and records nothing.
        if (j < text.size() && text[j] != '%') out += text[j];
        // Leaves i on the conversion character so that the loop's increment steps past it. Without
        // this the second sign of "%%" would be taken as the start of a new conversion.
        i = j;
    }
    return out;
}

// In these tables 0 stands for "nothing here", so the five predicates reject it before asking a
// manager. They go through the lookups the game uses and not through the raw rows, which tests the
// lookup along with the data.
bool isCardKind(int id) { return id != 0 && CardConfig::shareConfig()->query_card_type_config_card_id(id) != nullptr; }
// NPC card kinds live in a table of their own; a battle stage may name an id from either this
// table or the player card table, so callers there try both predicates.
bool isNpcCardKind(int id) {
    return id != 0 && CardConfig::shareConfig()->query_npc_card_type_config_card_id(id) != nullptr;
}
bool isItemKind(int id) { return id != 0 && LoadConfig::load_item_config(id) != nullptr; }
bool isChipKind(int id) { return id != 0 && LoadConfig::load_item_chip_for_id(id) != nullptr; }
bool isEquipKind(int id) { return id != 0 && equip_config::shareConfig()->query_equip_by_type_id(id) != nullptr; }

// What a drop entry gives: the row its object_type names by drop_type.
bool dropObjectResolves(int dropType, int objectType) {
    // The first five types are plain amounts and must leave object_type at 0, while the others
    // need an id that resolves: type 30 with object 31 asks isItemKind(31). An unlisted type
    // returns false, so a new drop type fails the drop test until it gets a case here.
    switch (dropType) {
        case 1:
        case 2:
        case 3:
        case 4:
        case 5: return objectType == 0;  // gold, diamonds, stone, role and card exp
        case 20: return isCardKind(objectType);
        case 30: return isItemKind(objectType);
        case 40: return isChipKind(objectType);
        case 50: return isEquipKind(objectType);
        default: return false;
    }
}

// start_prob/end_prob of one drop (or draw) split 0..10000 without gap or overlap.
void expectSplitsTheRange(std::vector<std::pair<int, int>> ranges, const std::string& what) {
    // The ranges are half-open and must chain: {0, 2500} and {2500, 10000} move next from 0 to
    // 2500 to 10000 and pass, whereas a second range starting at 2600 leaves a gap and one
    // starting at 2400 overlaps. The vector is taken by value, so sorting does not disturb the
    // caller's order.
    SCOPED_TRACE(what);
    // A failed ASSERT returns from this helper only. The calling test is marked failed but goes on
    // with its next drop or draw.
    ASSERT_FALSE(ranges.empty());
    // Rows may stand in the file in any order; pairs compare by their start first, which puts each
    // range next to the one it should continue.
    std::sort(ranges.begin(), ranges.end());
    int next = 0;
    for (const auto& range : ranges) {
        EXPECT_EQ(range.first, next);
        EXPECT_LT(range.first, range.second);
        // Moves on to the actual end even after a mismatch, so a single gap is reported once and
        // does not make the rest of the ranges fail too.
        next = range.second;
    }
    EXPECT_EQ(next, 10000);
}

// A battle NPC exists with stages of template 1 or 2 whose positions hold
// NPC or card kinds (the sixth is never filled: templates have five
// positions), a template-2 stage with its boss on the boss position.
void expectFightableNpc(int npcId) {
    // Follows one NPC through its stages and checks each card position against the template. Used
    // for instance nodes, tower floors and world bosses alike. Its ASSERTs leave only this
    // function, so a caller that needs the NPC afterwards has to test the pointer again.
    SCOPED_TRACE("npc " + std::to_string(npcId));
    BattleConfig* battle = BattleConfig::shareConfig();
    ASSERT_NE(battle->load_battle_npc_object_for_id(npcId), nullptr);
    lumen::Array* stages = battle->loadStageForId(npcId);
    ASSERT_GT(stages->count(), 0u);
    int index = 0;
    for (lumen::Ref* item : *stages) {
        auto* stage = static_cast<battle_npc_stageObject*>(item);
        SCOPED_TRACE("stage " + std::to_string(stage->getbattle_npc_stage_id()));
        // Stages must come back in fighting order with indexes 1, 2, 3 and so on; the counter is
        // raised before the comparison, so the first stage is 1.
        EXPECT_EQ(stage->getbattle_npc_stage_state_index(), ++index);
        // Despite its name the lookup is given the stage's id. Checking the NPC of the row it
        // returns shows that the id leads back to this NPC's stage and not to one of another NPC.
        battle_npc_stageObject* byIndex = battle->loadStageForIndex(stage->getbattle_npc_stage_id());
        ASSERT_NE(byIndex, nullptr);
        EXPECT_EQ(byIndex->getbattle_npc_stage_npc_id(), npcId);
        int templateType = stage->getbattle_npc_stage_template_type();
        EXPECT_TRUE(templateType == 1 || templateType == 2);
        // The columns are numbered from 1 but template positions from 0, so card_type_1 stands on
        // position 0 and card_type_5 on position 4.
        const int cards[] = {stage->getbattle_npc_stage_card_type_1(), stage->getbattle_npc_stage_card_type_2(),
                             stage->getbattle_npc_stage_card_type_3(), stage->getbattle_npc_stage_card_type_4(),
                             stage->getbattle_npc_stage_card_type_5()};
        int filled = 0;
        for (int pos = 0; pos < 5; ++pos) {
            // An empty position is allowed, which is why the filled ones are counted: a stage with
            // no cards at all must fail below.
            if (cards[pos] == 0) continue;
            ++filled;
            EXPECT_TRUE(isNpcCardKind(cards[pos]) || isCardKind(cards[pos]))
                << "position " << pos << ": " << cards[pos];
            EXPECT_NE(battle->loadTemplateTypeForStageIdAndPos(templateType, pos), nullptr) << pos;
            // A boss position accepts only an NPC card kind, although an ordinary position may
            // also hold a player card kind.
            if (battle->load_template_monster_pos_is_boos(templateType, pos)) {
                EXPECT_TRUE(isNpcCardKind(cards[pos]));
            }
        }
        EXPECT_GT(filled, 0);
        EXPECT_EQ(stage->getbattle_npc_stage_card_type_6(), 0);
        if (templateType == 2) {
            // The loop above only judges positions that are filled, so an empty boss position
            // would pass it unnoticed. This second pass demands that a template-2 stage has a card
            // on the position that the template marks for the boss.
            bool bossPlaced = false;
            for (int pos = 0; pos < 5; ++pos) {
                bossPlaced |= cards[pos] != 0 && battle->load_template_monster_pos_is_boos(2, pos);
            }
            EXPECT_TRUE(bossPlaced);
        }
    }
}

}  // namespace

// Points the engine's file system at the game's own resources, so the tests see the shipped tables
// and not prepared ones. The managers read their files on first use, so no test may touch one
// before SetUp has run.
class SampleDataTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base fixture has to be set up first because engine() is used here. With "Json" as
        // the search path, tables are named by bare file name, such as "task.json".
        engine().files().setAssetRoot(GAME_RESOURCES_DIR);
        engine().files().setSearchPaths({"Json"});
    }
};

// Every table file with its row class, the tables of the random name and tip.
TEST_F(SampleDataTest, EveryFileHoldsCompleteRowsOfItsClass) {
    using Factory = std::function<JsonObject*(lumen::Dictionary*)>;
    // One table and what is needed to check it. The factory serves twice over: it ties the file to
    // its row class, and called with null it gives a default row whose dictionary lists the keys
    // and value kinds that the class knows.
    struct File {
        const char* name;
        // The row classes share no common static creator, so each is wrapped in a function that
        // returns the base pointer.
        Factory create;
        // Keys that identify a row (ids are unique per table).
        std::vector<const char*> identity;
    };
// Builds an entry from one name: ROW(task) becomes "task.json", taskObject and the identity key
// "id". It fits only a table whose file name and class prefix agree and whose id is unique by
// itself.
#define ROW(TB)                                                                                        \
    {                                                                                                  \
#TB ".json", [](lumen::Dictionary * d) { return TB##Object::createWithJsonData(d); }, { "id" } \
    }
    // Two tables are written out by hand. A skill has one row per level, so its identity is id and
    // level together, and the key of card_union_by_class_id is "id " with a trailing space, which
    // has to be kept exactly or the identity would be read from a missing key.
    const std::vector<File> files = {
        ROW(arena_award),
        ROW(battle_copy),
        ROW(battle_copy_node),
        ROW(battle_copy_section),
        ROW(battle_npc),
        ROW(battle_npc_stage),
        ROW(battle_pass_level),
        ROW(boss_battle),
        ROW(boss_battle_award),
        ROW(card_level),
        ROW(card_nature),
        ROW(card_skill_buff_type),
        {"card_skill_type.json",
         [](lumen::Dictionary* d) { return card_skill_typeObject::createWithJsonData(d); },
         {"id", "level"}},
        ROW(card_take),
        ROW(card_take_object),
        ROW(card_type),
        ROW(card_union),
        {"card_union_by_class_id.json",
         [](lumen::Dictionary* d) { return card_union_by_class_idObject::createWithJsonData(d); },
         {"id "}},
        ROW(card_union_card),
        ROW(create_role_card),
        ROW(drop_chapter),
        ROW(drop_object),
        ROW(equip),
        ROW(equip_suit),
        ROW(equip_suit_add),
        ROW(equip_suit_component),
        ROW(equip_with_suit),
        ROW(item_chip),
        ROW(item_chip_compound),
        ROW(item_type),
        ROW(npc_card_type),
        ROW(online_award),
        ROW(role_exp),
        ROW(role_skill),
        ROW(role_skill_level),
        ROW(role_title),
        ROW(skill_effect_type),
        ROW(small_game_type),
        ROW(string),
        ROW(task),
        ROW(task_award),
        ROW(template_type),
        ROW(union_skill_qte),
    };
#undef ROW
    // Guards the list itself against a dropped entry. Adding a table means adding it above and
    // raising this number. The name, tip and server lists are not counted, as they are checked as
    // plain dictionaries.
    EXPECT_EQ(files.size(), 43u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.name);
        Rows rows = table(file.name);
        // An empty table would pass the row loop without a single check, so it is refused here.
        ASSERT_FALSE(rows.empty());
        // The row's class knows every member, with its kind, and each row
        // writes every key of the class (no key falls back to its default).
        lumen::Dictionary* keys = file.create(nullptr)->toJsonDictionary();
        // Holds vectors and not single numbers so that a composite identity works: skill 7 at
        // levels 1 and 2 gives {7, 1} and {7, 2}, which are different, while a second {7, 1} is a
        // repeat.
        std::set<std::vector<int>> identities;
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            lumen::Dictionary* raw = rows[i];
            ASSERT_NE(raw, nullptr);
            for (const auto& member : *raw) {
                lumen::Ref* known = keys->get(member.first);
                // Stops the whole test, because the kind of an unknown key cannot be compared. A
                // misspelt key in a table shows up here instead of being silently ignored by the
                // row class.
                ASSERT_NE(known, nullptr) << "unknown key \"" << member.first << "\"";
                // The default row decides the expected kind: a key that holds a string there must
                // hold a non-empty string in the file, and a key of another kind must hold an
                // integer.
                if (lumen::as<lumen::String>(known) != nullptr) {
                    auto* text = lumen::as<lumen::String>(member.second);
                    ASSERT_NE(text, nullptr) << member.first;
                    EXPECT_FALSE(text->text().empty()) << member.first;
                } else {
                    EXPECT_NE(lumen::as<lumen::Integer>(member.second), nullptr) << member.first;
                }
            }
            // The member loop has shown that each key in the file is known to the class. With
            // equal counts none can be missing either, so the two key sets are the same.
            EXPECT_EQ(raw->count(), keys->count());
            std::vector<int> identity;
            for (const char* key : file.identity) identity.push_back(num(raw, key));
            EXPECT_TRUE(identities.insert(identity).second) << "repeated id " << identity[0];
        }
    }

    // Names and tips: one text each, a dozen or more to draw from.
    std::map<std::string, std::set<std::string>> texts;
    for (const char* name : {"frist_name.json", "second_name.json", "tip.json"}) {
        SCOPED_TRACE(name);
        Rows rows = table(name);
        // Also keeps the random draws below meaningful, since they pick from these lists.
        EXPECT_GE(rows.size(), 12u);
        for (lumen::Dictionary* row : rows) {
            ASSERT_NE(row, nullptr);
            // The text is the only member of such a row; anything besides "str" is refused.
            EXPECT_EQ(row->count(), 1u);
            EXPECT_FALSE(str(row, "str").empty());
            EXPECT_TRUE(texts[name].insert(str(row, "str")).second) << "repeated " << str(row, "str");
        }
    }
    // The result is random, so a number of draws is checked against the sets gathered above
    // instead of one expected value.
    for (int draw = 0; draw < 20; ++draw) {
        std::string name = LoadConfig::loadNameRoll();
        bool composed = false;
        // Tries each family name as a prefix and looks up the remainder among the second names. No
        // early exit is needed, and a family that is itself the beginning of a longer one does no
        // harm, since any fitting split is enough.
        for (const auto& family : texts["frist_name.json"]) {
            // The remainder is cut only after the prefix has matched, so substr() never starts
            // beyond the end of a name that is shorter than the family tried.
            composed |= name.compare(0, family.size(), family) == 0 &&
                        texts["second_name.json"].count(name.substr(family.size())) != 0;
        }
        EXPECT_TRUE(composed) << name;
        EXPECT_EQ(texts["tip.json"].count(LoadConfig::loadTips()), 1u);
    }
}

TEST_F(SampleDataTest, EveryTextIdHasItsText) {
    StringConfig* strings = StringConfig::shareConfig();
    // Ids must be unique so that a lookup by id has only one candidate text.
    std::set<int> ids;
    for (lumen::Dictionary* row : table("string.json")) {
        EXPECT_TRUE(ids.insert(num(row, "id")).second) << "string " << num(row, "id") << " twice";
    }

    // Every integer name, desc and card_name of every table.
    const char* const files[] = {"arena_award.json",
                                 "battle_copy.json",
                                 "battle_copy_node.json",
                                 "battle_copy_section.json",
                                 "battle_npc.json",
                                 "battle_npc_stage.json",
                                 "battle_pass_level.json",
                                 "boss_battle.json",
                                 "boss_battle_award.json",
                                 "card_level.json",
                                 "card_nature.json",
                                 "card_skill_buff_type.json",
                                 "card_skill_type.json",
                                 "card_take.json",
                                 "card_take_object.json",
                                 "card_type.json",
                                 "card_union.json",
                                 "card_union_by_class_id.json",
                                 "card_union_card.json",
                                 "create_role_card.json",
                                 "drop_chapter.json",
                                 "drop_object.json",
                                 "equip.json",
                                 "equip_suit.json",
                                 "equip_suit_add.json",
                                 "equip_suit_component.json",
                                 "equip_with_suit.json",
                                 "item_chip.json",
                                 "item_chip_compound.json",
                                 "item_type.json",
                                 "npc_card_type.json",
                                 "online_award.json",
                                 "role_exp.json",
                                 "role_skill.json",
                                 "role_skill_level.json",
                                 "role_title.json",
                                 "skill_effect_type.json",
                                 "small_game_type.json",
                                 "task.json",
                                 "task_award.json",
                                 "template_type.json",
                                 "union_skill_qte.json"};
    // Counts the ids really looked up. If the columns were renamed the loop would skip all rows
    // and pass, and the lower bound after it catches that. The string table is left out of the
    // list because its desc holds the text itself and not an id.
    size_t named = 0;
    for (const char* file : files) {
        for (lumen::Dictionary* row : table(file)) {
            for (const char* key : {"name", "desc", "card_name"}) {
                // Many tables lack some of these columns, and where a column is absent or holds
                // text there is no id to resolve. An integer 0 is not skipped: a row that has the
                // column must name a real text.
                if (row == nullptr || lumen::as<lumen::Integer>(row->get(key)) == nullptr) continue;
                ++named;
                EXPECT_FALSE(strings->getString(num(row, key)).empty())
                    << file << " row " << num(row, "id") << ": " << key << " " << num(row, key);
            }
        }
    }
    EXPECT_GT(named, 300u);

    // The ids the client and the server fix.
    std::vector<int> fixed;
    for (int id = 100001; id <= 100030; ++id) fixed.push_back(id);  // the server's error codes
    // The block is contiguous except for 200008, which this test does not demand.
    for (int id = 200001; id <= 200082; ++id) {
        if (id != 200008) fixed.push_back(id);
    }
    for (int id = 644601; id <= 644607; ++id) fixed.push_back(id);  // item usage kinds
    // These ids are requested by number and not through a table column, so the loop over the
    // tables would not notice if one of them were gone.
    for (int id : fixed) EXPECT_FALSE(strings->getString(id).empty()) << id;

    // The attribute labels are compared word for word, not only for presence, so exchanging two of
    // these texts fails even though both ids still resolve.
    const std::pair<int, const char*> stats[] = {{200016, "生命"}, {200017, "攻击"}, {200018, "防御"},
                                                 {200019, "暴击"}, {200020, "闪避"}, {200021, "速度"}};
    for (const auto& stat : stats) EXPECT_EQ(strings->getString(stat.first), stat.second);

    // Texts used as formats carry exactly the conversions their callers fill;
    // every other text carries none (it is shown as it stands).
    std::map<int, std::string> formats = {{200024, "s"}, {200025, "d"},  {200077, "d"},
                                          {200079, "d"}, {200080, "sd"}, {200081, "sd"}};
    // Each role skill's description takes exactly one text argument. The entries join the fixed
    // ones so that the next loop can judge all texts by one rule.
    for (lumen::Dictionary* row : table("role_skill.json")) formats[num(row, "desc")] = "s";
    for (lumen::Dictionary* row : table("string.json")) {
        // A text that is not in the map is expected to give "", so a literal percent sign in front
        // of a letter has to be doubled even in a text that is only shown.
        auto format = formats.find(num(row, "id"));
        EXPECT_EQ(directives(str(row, "desc")), format != formats.end() ? format->second : "")
            << num(row, "id") << " " << str(row, "desc");
    }
    // Runs the real formatter over the shipped texts: matching conversion letters alone would not
    // show that both the name and the number reach the output.
    EXPECT_NE(TextFormat::fill(strings->getString(200080), {"Ann", 300}).find("Ann"), std::string::npos);
    EXPECT_NE(TextFormat::fill(strings->getString(200080), {"Ann", 300}).find("300"), std::string::npos);
    EXPECT_NE(TextFormat::fill(strings->getString(200025), {4}).find('4'), std::string::npos);
    EXPECT_NE(TextFormat::fill(strings->getString(200024), {"赤霄"}).find("赤霄"), std::string::npos);
}

TEST_F(SampleDataTest, CardKindsResolveTheirSkillsUnionsAndQualitySteps) {
    CardConfig* cards = CardConfig::shareConfig();
    BattleConfig* battle = BattleConfig::shareConfig();
    // The list is loaded explicitly before the getter is used, and the kinds are taken from the
    // manager so that its own rows are what is tested.
    cards->load_card_type_list();
    lumen::Array* kinds = cards->get_card_type_list();
    ASSERT_GE(kinds->count(), 12u);

    // Gathered from the membership table independently of the class table, so the two can be
    // compared later as whole sets.
    std::map<int, std::set<int>> unionsOfClass;  // from the union membership rows
    for (lumen::Dictionary* row : table("card_union_card.json")) {
        unionsOfClass[num(row, "class_id")].insert(num(row, "card_union_type"));
    }
    std::map<int, int> topQuality;  // of each class's player kinds
    std::set<int> classes;
    for (lumen::Ref* item : *kinds) {
        auto* kind = static_cast<card_typeObject*>(item);
        classes.insert(kind->getcard_type_class_id());
        if (!kind->getcard_type_is_npc_card()) {
            // The entry starts at 0 when a class is first met and rises to its highest quality, so
            // qualities 1, 2 and 3 leave 3. NPC-only kinds add no entry, which makes the map's
            // size the number of classes a player can own.
            int& top = topQuality[kind->getcard_type_class_id()];
            top = std::max(top, kind->getcard_type_quality());
        }
    }
    EXPECT_GE(topQuality.size(), 3u);
    EXPECT_GT(classes.size(), topQuality.size()) << "some kinds are NPC-only";

    for (lumen::Ref* item : *kinds) {
        auto* kind = static_cast<card_typeObject*>(item);
        const int id = kind->getcard_type_id();
        const int cls = kind->getcard_type_class_id();
        // With class 12 and quality 3 the id is 123, and 123 / 10 gives class 12 back. This holds
        // only while quality is a single digit; quality 10 would give 1210, which divides back to
        // 121.
        const int quality = kind->getcard_type_quality();
        SCOPED_TRACE("card kind " + std::to_string(id));
        // The screens make kind ids as "%d%d" of class and quality, and find
        // the union row by id / 10.
        EXPECT_EQ(id, cls * 10 + quality);
        card_typeObject* byId = cards->query_card_type_config_card_id(id);
        ASSERT_NE(byId, nullptr);
        EXPECT_EQ(byId->getcard_type_card_name(), kind->getcard_type_card_name());
        EXPECT_GE(kind->getcard_type_star(), 1);
        EXPECT_LE(kind->getcard_type_star(), 4);  // the draw shows up to four stars
        EXPECT_GE(kind->getcard_type_profession(), 1);
        EXPECT_LE(kind->getcard_type_profession(), 3);
        // A kind's starting level and its cap both need a row in the level table of its own
        // quality, or the level and cost lookups for that card would find nothing.
        EXPECT_NE(cards->query_card_level(quality, kind->getcard_type_max_level()), nullptr);
        EXPECT_NE(cards->query_card_level(quality, kind->getcard_type_init_level()), nullptr);
        EXPECT_NE(battle->load_effect_type_for_id(kind->getcard_type_common_attack_effect()), nullptr);

        const std::pair<int, int> skills[] = {
            {kind->getcard_type_skill_type1(), kind->getcard_type_skill_type1_level()},
            {kind->getcard_type_skill_type2(), kind->getcard_type_skill_type2_level()},
            {kind->getcard_type_skill_type3(), kind->getcard_type_skill_type3_level()},
            {kind->getcard_type_skill_type4(), kind->getcard_type_skill_type4_level()}};
        // The first skill is mandatory; the other three slots may be empty.
        EXPECT_NE(skills[0].first, 0);
        for (const auto& skill : skills) {
            // An empty slot must have level 0 too, so that no level is left over without a skill.
            if (skill.first == 0) {
                EXPECT_EQ(skill.second, 0);
                continue;
            }
            // The exact pair has to exist, and the overload without a level must find the skill as
            // well. The effect is looked up by the skill alone, so one effect serves all its
            // levels.
            EXPECT_NE(cards->query_card_skill_type(skill.first, skill.second), nullptr) << skill.first;
            EXPECT_NE(cards->query_card_skill_type(skill.first), nullptr) << skill.first;
            EXPECT_NE(battle->load_effect_type_for_skill_type(skill.first), nullptr) << skill.first;
        }

        card_union_by_class_idObject* unions = cards->query_card_union_by_class_id(id / 10);
        ASSERT_NE(unions, nullptr);
        // Collects the non-empty unions of the class row. Empty slots may stand between filled
        // ones, as each slot is judged alone.
        std::set<int> named;
        for (int u : {unions->getcard_union_by_class_id_union_id_1(), unions->getcard_union_by_class_id_union_id_2(),
                      unions->getcard_union_by_class_id_union_id_3(), unions->getcard_union_by_class_id_union_id_4()}) {
            if (u == 0) continue;
            named.insert(u);
            EXPECT_NE(cards->query_card_union(u), nullptr) << u;
            bool member = false;
            // Checks the link from the other side: the union's own member rows must contain this
            // card's class.
            for (lumen::Ref* row : *cards->query_card_union_card(u)) {
                member |= static_cast<card_union_cardObject*>(row)->getcard_union_card_class_id() == cls;
            }
            EXPECT_TRUE(member) << "union " << u;
        }
        // Compares both directions at once: a union named by the class but missing from the
        // membership rows fails, and so does a membership that the class row leaves out. A class
        // in no union compares two empty sets, because the subscript creates one.
        EXPECT_EQ(named, unionsOfClass[cls]);
        for (int u : {kind->getcard_type_card_union_types1(), kind->getcard_type_card_union_types2(),
                      kind->getcard_type_card_union_types3()}) {
            // The kind's own union columns may name fewer unions than its class does, but none
            // that the class lacks.
            if (u != 0) {
                EXPECT_EQ(named.count(u), 1u) << u;
            }
        }

        // A quality step names existing material kinds and items; the top
        // quality (and an NPC-only kind) has no next kind and costs nothing.
        const int materialCards[] = {kind->getcard_type_cost_card_type1(), kind->getcard_type_cost_card_type2(),
                                     kind->getcard_type_cost_card_type3(), kind->getcard_type_cost_card_type4()};
        const std::pair<int, int> materialItems[] = {
            {kind->getcard_type_cost_item_type1(), kind->getcard_type_cost_item_count1()},
            {kind->getcard_type_cost_item_type2(), kind->getcard_type_cost_item_count2()}};
        // With a top quality of 3 in a class, player kinds of quality 1 and 2 have a step and the
        // one of quality 3 has none. The NPC test comes first, so the map is not asked about
        // classes that have no player kind.
        bool steps = !kind->getcard_type_is_npc_card() && quality < topQuality[cls];
        // The next kind is found by arithmetic on the id and not through a column, so the
        // qualities of a class that can be upgraded must be consecutive.
        card_typeObject* next = cards->query_card_type_config_card_id(cls * 10 + quality + 1);
        if (steps) {
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->getcard_type_is_npc_card(), 0);
            EXPECT_GT(kind->getcard_type_cost_gold(), 0);
            // At least the first card slot and the first item slot of a step must be used; the
            // remaining ones are optional.
            EXPECT_NE(materialCards[0], 0);
            EXPECT_NE(materialItems[0].first, 0);
        } else {
            // Above the top player quality no kind of any sort may follow, not even an NPC-only
            // one, since the id arithmetic would find it. An NPC-only kind may have a neighbour,
            // as it is never upgraded itself.
            EXPECT_TRUE(next == nullptr || kind->getcard_type_is_npc_card());
            EXPECT_EQ(kind->getcard_type_cost_gold(), 0);
        }
        for (int material : materialCards) {
            if (material == 0) continue;
            EXPECT_TRUE(steps);
            // Has to end the test on failure, because the next statement dereferences the same
            // lookup.
            ASSERT_TRUE(isCardKind(material)) << material;
            EXPECT_EQ(cards->query_card_type_config_card_id(material)->getcard_type_is_npc_card(), 0);
        }
        for (const auto& material : materialItems) {
            // Item and count go together: a type without an amount and an amount without a type
            // both fail.
            EXPECT_EQ(material.first != 0, material.second > 0) << material.first;
            if (material.first != 0) {
                EXPECT_TRUE(isItemKind(material.first)) << material.first;
            }
        }
    }

    // Skills: levels 1 up without gaps, passive ones without effects that
    // need targets, buffs that exist.
    cards->load_card_skill_buff_list();
    std::set<int> buffs;
    for (lumen::Ref* row : *cards->get_card_skill_buff_list()) {
        auto* buff = static_cast<card_skill_buff_typeObject*>(row);
        buffs.insert(buff->getcard_skill_buff_type_id());
        EXPECT_GT(buff->getcard_skill_buff_type_sustained_round(), 0);
    }
    // Sets drop repeats and keep the levels sorted, which the gap check below depends on.
    std::map<int, std::set<int>> levelsOfSkill;
    for (lumen::Dictionary* row : table("card_skill_type.json")) {
        levelsOfSkill[num(row, "id")].insert(num(row, "level"));
        // 0 means that the skill brings no buff.
        if (num(row, "buff_type") != 0) {
            EXPECT_EQ(buffs.count(num(row, "buff_type")), 1u) << num(row, "id");
        }
    }
    for (const auto& skill : levelsOfSkill) {
        // Starting at 1 and ending at the number of distinct levels leaves no room for a gap: {1,
        // 2, 3} ends at 3 with size 3, while {1, 2, 4} ends at 4 with size 3 and fails.
        EXPECT_EQ(*skill.second.begin(), 1) << skill.first;
        EXPECT_EQ(*skill.second.rbegin(), static_cast<int>(skill.second.size())) << skill.first;
        EXPECT_NE(battle->load_effect_type_for_skill_type(skill.first), nullptr) << skill.first;
    }

    // NPC card kinds: their own ids, skills that exist.
    lumen::Array* npcs = cards->get_npc_card_type_list();
    ASSERT_GT(npcs->count(), 0u);
    for (lumen::Ref* row : *npcs) {
        auto* npc = static_cast<npc_card_typeObject*>(row);
        SCOPED_TRACE("npc card " + std::to_string(npc->getnpc_card_type_id()));
        // Stage positions carry a bare id without saying which card table it belongs to. An id
        // present in both tables would be ambiguous, so the two ranges must not meet.
        EXPECT_FALSE(isCardKind(npc->getnpc_card_type_id()));
        EXPECT_NE(cards->query_card_skill_type(npc->getnpc_card_type_skill_type(), npc->getnpc_card_type_skill_level()),
                  nullptr);
        EXPECT_NE(battle->load_effect_type_for_id(npc->getnpc_card_type_common_attack_effect()), nullptr);
        EXPECT_GT(npc->getnpc_card_type_hp(), 0);
    }
}

TEST_F(SampleDataTest, CardLevelsAndNaturesSupportTheLevelWalks) {
    CardConfig* cards = CardConfig::shareConfig();
    cards->load_card_level_list();
    lumen::Array* levels = cards->get_card_level_list();
    std::set<int> qualities;
    // Qualities come from the card kinds, NPC-only ones included, so each quality in use needs its
    // block of levels. The set is sorted, which is also the order in which the blocks must stand.
    for (lumen::Dictionary* row : table("card_type.json")) qualities.insert(num(row, "quality"));

    // Rows by quality, then level 1..60: the walk from a level starts at
    // position level - 1 of the whole list.
    size_t position = 0;
    for (int quality : qualities) {
        SCOPED_TRACE("quality " + std::to_string(quality));
        // The position runs on across qualities: the first block fills 0 to 59, so level 1 of the
        // second quality is expected at 60.
        for (int level = 1; level <= 60; ++level, ++position) {
            SCOPED_TRACE("level " + std::to_string(level));
            // Must come before the element is read, as a table that is too short would otherwise
            // be indexed past its end.
            ASSERT_LT(position, levels->count());
            auto* row = static_cast<card_levelObject*>(levels->at(position));
            ASSERT_EQ(row->getcard_level_quality(), quality);
            ASSERT_EQ(row->getcard_level_level(), level);
            // Compares pointers, not values: the lookup has to return this very row of the list.
            EXPECT_EQ(cards->query_card_level(quality, level), row);
            EXPECT_EQ(cards->query_card_level_for_gold(quality, level), row->getcard_level_cost_gold_all());
            if (level == 1) {
                EXPECT_EQ(row->getcard_level_cost_exp_all(), 0);
                EXPECT_EQ(row->getcard_level_cost_gold_all(), 0);
            } else {
                auto* before = static_cast<card_levelObject*>(levels->at(position - 1));
                // A total counts what was paid to arrive at a level and not the level's own step.
                // With steps of 100 and 150 the totals of levels 1, 2 and 3 are 0, 100 and 250.
                EXPECT_EQ(row->getcard_level_cost_exp_all(),
                          before->getcard_level_cost_exp_all() + before->getcard_level_cost_exp());
                EXPECT_EQ(row->getcard_level_cost_gold_all(),
                          before->getcard_level_cost_gold_all() + before->getcard_level_cost_gold());
            }
            // The experience a level takes reaches exactly that level.
            card_levelObject* reached = cards->query_card_level_for_exp(quality, row->getcard_level_cost_exp_all());
            ASSERT_NE(reached, nullptr);
            EXPECT_EQ(reached->getcard_level_level(), level);
            // The remaining checks need a step to pay for, so the loop is left here at the top
            // level.
            if (level == 60) {
                // The top level has no step to pay.
                EXPECT_EQ(row->getcard_level_cost_exp(), 0);
                EXPECT_EQ(row->getcard_level_cost_gold(), 0);
                break;
            }
            // Zero must be excluded first: a free step in the middle would let the walk below run
            // on past the expected row.
            ASSERT_GT(row->getcard_level_cost_exp(), 0);
            ASSERT_GT(row->getcard_level_cost_gold(), 0);
            // From this level, its own step's cost pays for this row and no
            // further (the free top row joins it from level 59); one unit
            // less pays for nothing.
            const int reach = level == 59 ? 60 : level;
            const int exp = row->getcard_level_cost_exp();
            // If level 5 costs 80, then 80 must give the row of level 5 and 79 must give null. The
            // returned row is thus the last one whose step is covered, not the level reached by
            // paying it.
            card_levelObject* byExp = cards->query_card_level_fromCurLevel_for_exp(quality, level, exp);
            ASSERT_NE(byExp, nullptr);
            EXPECT_EQ(byExp->getcard_level_level(), reach);
            EXPECT_EQ(cards->query_card_level_fromCurLevel_for_exp(quality, level, exp - 1), nullptr);
            card_levelObject* byGold =
                cards->query_card_level_fromCurLevel_for_gold(quality, level, row->getcard_level_cost_gold());
            ASSERT_NE(byGold, nullptr);
            EXPECT_EQ(byGold->getcard_level_level(), reach);
        }
        // The break at level 60 bypasses the loop's own increment, leaving position on the last
        // row of the block. This moves it to the first row of the next quality.
        ++position;
    }
    // Shows that the list ends with the last quality in use, with no rows left for a quality that
    // no card kind has.
    EXPECT_EQ(position, levels->count());

    // Natures 1..6, each from level 0 up without gaps, gaining at every level,
    // paid with an item that exists.
    std::map<int, std::set<int>> levelsOfNature;
    for (lumen::Dictionary* row : table("card_nature.json")) {
        levelsOfNature[num(row, "nature_type")].insert(num(row, "level"));
    }
    ASSERT_EQ(levelsOfNature.size(), 6u);
    for (const auto& nature : levelsOfNature) {
        SCOPED_TRACE("nature " + std::to_string(nature.first));
        EXPECT_GE(nature.first, 1);
        EXPECT_LE(nature.first, 6);
        EXPECT_EQ(*nature.second.begin(), 0);
        const int top = *nature.second.rbegin();
        // Levels start at 0 here, so without gaps the count is one more than the top: levels 0 to
        // 10 make 11.
        EXPECT_EQ(top + 1, static_cast<int>(nature.second.size()));
        // Running sum of the stones needed by the levels passed so far. With requirements 10 and
        // 20 at levels 0 and 1, all_stone has to read 0, 10 and 30 at levels 0, 1 and 2.
        int stone = 0;
        // Starts below zero so that level 0 may add nothing and still count as a gain over the
        // start.
        int value = -1;
        for (int level = 0; level <= top; ++level) {
            card_natureObject* row = cards->query_card_nature_config_card_nature_level(nature.first, level);
            ASSERT_NE(row, nullptr) << level;
            EXPECT_GT(row->getcard_nature_add_value(), value);
            value = row->getcard_nature_add_value();
            EXPECT_EQ(row->getcard_nature_all_stone(), stone);
            stone += row->getcard_nature_req_stone();
            // Each level except the top one is paid with an item; at the top there is nothing left
            // to buy, so its item count may not be positive.
            bool payable = level < top;
            EXPECT_EQ(row->getcard_nature_cost_item_count() > 0, payable);
            if (payable) {
                EXPECT_TRUE(isItemKind(row->getcard_nature_cost_item_type()));
            }
        }
    }
}

TEST_F(SampleDataTest, InstancesChainChaptersSectionsNodesAndFights) {
    BattleConfig* battle = BattleConfig::shareConfig();
    ItemConfig* drops = ItemConfig::shareConfig();
    std::map<int, int> sectionsOfChapter;
    // The sections per chapter serve as the expected star total, as the limit of the walk and as
    // its final count. The key is spelled "capter_id" in the table and must be read that way.
    for (lumen::Dictionary* row : table("battle_copy_section.json")) ++sectionsOfChapter[num(row, "capter_id")];

    // Story chapters 1..n, each opened by the one before; the chapter after
    // the last does not exist (the story list would show it).
    lumen::Array* story = battle->load_chapter_config_for_chapter_type(1);
    ASSERT_GE(story->count(), 3u);
    // The expected number is raised before it is used, so it doubles as a check on list order.
    // Chapter 1 then requires chapter 0, which means none.
    int expected = 0;
    for (lumen::Ref* item : *story) {
        auto* chapter = static_cast<battle_copyObject*>(item);
        ++expected;
        EXPECT_EQ(chapter->getbattle_copy_id(), expected);
        EXPECT_EQ(chapter->getbattle_copy_chapter_index(), expected);
        EXPECT_EQ(chapter->getbattle_copy_req_chapter_id(), expected - 1);
        // Three stars per section: a chapter of four sections gives its chest at 12.
        EXPECT_EQ(chapter->getbattle_copy_award_req_star(), 3 * sectionsOfChapter[expected]);
        int chest = chapter->getbattle_copy_award_drop_id();
        EXPECT_GT(drops->query_drop_object_for_drop_object_drop_id(chest)->count(), 0u) << chest;
    }
    // The lookup does not filter by chapter type, so chapters of the other types have to leave
    // this id free as well.
    EXPECT_EQ(battle->loadChaterForId(expected + 1), nullptr);
    EXPECT_GE(battle->load_chapter_config_for_chapter_type(2)->count(), 1u);
    lumen::Array* challenges = battle->load_chapter_config_for_chapter_type(3);
    ASSERT_GE(challenges->count(), 1u);
    // A challenge chapter is tied to the story chapter with the same chapter index, so that index
    // must exist among chapters of type 1.
    for (lumen::Ref* item : *challenges) {
        int index = static_cast<battle_copyObject*>(item)->getbattle_copy_chapter_index();
        EXPECT_NE(battle->load_chapter_config_for_chapter_index_and_type(index, 1), nullptr) << index;
    }

    // Counts the nodes met on the walk. Compared with the table's size afterwards, it reveals
    // nodes that no section leads to.
    size_t nodes = 0;
    for (lumen::Dictionary* chapterRow : table("battle_copy.json")) {
        const int chapter = num(chapterRow, "id");
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        // The first section needs none; each next one has the next id and
        // needs the one before; the last is marked.
        battle_copy_sectionObject* section = battle->loadSectionToChapterIdAndReqSectionId(chapter, 0);
        ASSERT_NE(section, nullptr);
        // Two lookups can open a chapter, one by the missing requirement and one by chapter alone,
        // and both have to arrive at the same first section.
        battle_copy_sectionObject* firstRow = battle->loadSectionToChapterId(chapter);
        ASSERT_NE(firstRow, nullptr);
        EXPECT_EQ(firstRow->getbattle_copy_section_id(), section->getbattle_copy_section_id());
        int visited = 0;
        while (section != nullptr) {
            const int id = section->getbattle_copy_section_id();
            SCOPED_TRACE("section " + std::to_string(id));
            ++visited;
            // Ends a walk that goes on beyond the chapter's own rows, for example when no section
            // is marked as last.
            ASSERT_LE(visited, sectionsOfChapter[chapter]);
            EXPECT_EQ(section->getbattle_copy_section_capter_id(), chapter);
            EXPECT_EQ(section->getbattle_copy_section_section_index(), visited);
            // The type is stored both on the chapter and on each of its sections, so the two
            // copies must agree.
            EXPECT_EQ(section->getbattle_copy_section_type(), num(chapterRow, "type"));
            EXPECT_GT(section->getbattle_copy_section_cost_stamina(), 0);
            for (int difficulty = 1; difficulty <= 3; ++difficulty) {
                battle_copy_nodeObject* node = battle->loadNodeToSectionAndDiff(id, difficulty);
                ASSERT_NE(node, nullptr) << difficulty;
                ++nodes;
                EXPECT_GT(node->getbattle_copy_node_challenge_count(), 0);
                int required = node->getbattle_copy_node_req_node_id();
                // A node of difficulty 1 may require nothing or any node that exists; higher
                // difficulties are bound more tightly below.
                if (required != 0) {
                    EXPECT_NE(battle->loadNodeToID(required), nullptr) << required;
                }
                if (difficulty > 1) {
                    // Each harder node is opened by the next easier one of the same section. The
                    // easier node can be dereferenced here because the previous turn of the loop
                    // has already asserted it.
                    EXPECT_EQ(required, battle->loadNodeToSectionAndDiff(id, difficulty - 1)->getbattle_copy_node_id());
                }
                expectFightableNpc(node->getbattle_copy_node_npc_id());
                battle_npcObject* npc = battle->load_battle_npc_object_for_id(node->getbattle_copy_node_npc_id());
                // A failure inside the helper does not end this test, so the pointer may still be
                // null here.
                if (npc != nullptr) {
                    int drop = npc->getbattle_npc_drop_id();
                    EXPECT_GT(drops->query_drop_object_for_drop_object_drop_id(drop)->count(), 0u) << drop;
                }
            }
            // Tested before the next section is fetched, because the id after the last section may
            // belong to another chapter or to nothing.
            if (section->getbattle_copy_section_is_last()) break;
            battle_copy_sectionObject* next = battle->loadSectionToSectionId(id + 1);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(next->getbattle_copy_section_req_section_id(), id);
            // The next section must be found equally by its id and by what it requires; otherwise
            // a finished section would open something other than its neighbour.
            battle_copy_sectionObject* opened = battle->loadSectionToChapterIdAndReqSectionId(chapter, id);
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->getbattle_copy_section_id(), id + 1);
            section = next;
        }
        // Reaching the mark is not enough: a mark set too early would leave sections behind that
        // this walk never visits.
        EXPECT_EQ(visited, sectionsOfChapter[chapter]);
    }
    // Every node is an instance's but node 1, the scene of the battles
    // against another role or the world boss: of no section, no fight.
    EXPECT_EQ(nodes + 1, table("battle_copy_node.json").size());
    battle_copy_nodeObject* shared = battle->loadNodeToID(1);
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getbattle_copy_node_section_id(), 0);
    EXPECT_EQ(shared->getbattle_copy_node_npc_id(), 0);
    EXPECT_EQ(shared->getbattle_copy_node_difficulty_type(), 1);

    // Following the required nodes from any node ends at a node that needs none.
    for (lumen::Dictionary* row : table("battle_copy_node.json")) {
        int id = num(row, "id");
        // A cycle would never arrive at 0, so the number of steps is bounded. The bound also sets
        // the longest chain of requirements that this test accepts.
        for (int steps = 0; id != 0; ++steps) {
            ASSERT_LT(steps, 1000) << "cycle through node " << num(row, "id");
            battle_copy_nodeObject* node = battle->loadNodeToID(id);
            ASSERT_NE(node, nullptr) << id;
            id = node->getbattle_copy_node_req_node_id();
        }
    }

    // Templates 1 and 2 place positions 0..4 apart; only template 2 has a
    // boss position, exactly one.
    for (int templateType : {1, 2}) {
        SCOPED_TRACE("template " + std::to_string(templateType));
        // A set of coordinates shrinks when two positions coincide, so five entries mean that no
        // two cards stand on the same spot.
        std::set<std::pair<float, float>> points;
        int bosses = 0;
        for (int pos = 0; pos < 5; ++pos) {
            EXPECT_NE(battle->loadTemplateTypeForStageIdAndPos(templateType, pos), nullptr) << pos;
            lumen::Point point = battle->load_template_monster_type(templateType, pos);
            points.insert({point.x, point.y});
            bosses += battle->load_template_monster_pos_is_boos(templateType, pos) ? 1 : 0;
        }
        EXPECT_EQ(points.size(), 5u);
        EXPECT_EQ(bosses, templateType == 2 ? 1 : 0);
        // Agrees with the stage check that the sixth card column stays empty: there is no place to
        // put such a card.
        EXPECT_EQ(battle->loadTemplateTypeForStageIdAndPos(templateType, 5), nullptr);
    }
}

TEST_F(SampleDataTest, DropsGiveThingsThatExistAndSplitTheirRange) {
    ItemConfig* items = ItemConfig::shareConfig();
    // Groups the probability ranges by drop, as the split of 0 to 10000 holds within one drop and
    // not over the whole table.
    std::map<int, std::vector<std::pair<int, int>>> ranges;
    std::set<int> kinds;
    for (lumen::Dictionary* row : table("drop_object.json")) {
        const int id = num(row, "id");
        SCOPED_TRACE("drop entry " + std::to_string(id));
        ranges[num(row, "drop_id")].push_back({num(row, "start_prob"), num(row, "end_prob")});
        kinds.insert(num(row, "drop_type"));
        EXPECT_TRUE(dropObjectResolves(num(row, "drop_type"), num(row, "object_type")))
            << "drop_type " << num(row, "drop_type") << " object_type " << num(row, "object_type");
        EXPECT_GT(num(row, "object_count"), 0);
        // Entries are found by their own id as well.
        ASSERT_NE(items->query_drop_object_for_drop_id(id), nullptr);
        // The two queries differ in what they take: this one expects the id of a single entry,
        // while the one with the longer name takes a drop id and returns all its entries.
        EXPECT_EQ(items->query_drop_object_for_drop_id(id)->getdrop_object_drop_id(), num(row, "drop_id"));
    }
    // Demands that each type is present at least once and no other one is, so the shipped tables
    // exercise all branches of dropObjectResolves that can succeed.
    EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5, 20, 30, 40, 50}));
    for (const auto& drop : ranges) {
        expectSplitsTheRange(drop.second, "drop " + std::to_string(drop.first));
        // The manager must return as many entries as the file has for that drop; a lost entry
        // would leave a hole in the range that the raw rows do not show.
        EXPECT_EQ(items->query_drop_object_for_drop_object_drop_id(drop.first)->count(), drop.second.size());
    }

    // Every drop a table names exists, and every drop is named somewhere.
    const std::pair<const char*, const char*> references[] = {
        {"battle_npc.json", "drop_id"},        {"battle_copy.json", "award_drop_id"},
        {"battle_pass_level.json", "drop_id"}, {"online_award.json", "drop_id"},
        {"small_game_type.json", "drop_id"},   {"arena_award.json", "drop_id"},
        {"boss_battle_award.json", "drop_id"}};
    // Seeded by hand because no table column names this drop; without it the check for unused
    // drops would report it.
    std::set<int> named = {999999};  // the newbie guide's gift
    for (const auto& reference : references) {
        for (lumen::Dictionary* row : table(reference.first)) {
            int drop = num(row, reference.second);
            // A row may have no drop at all, written as 0, which is not a reference to resolve.
            if (drop == 0) continue;
            named.insert(drop);
            EXPECT_EQ(ranges.count(drop), 1u) << reference.first << " row " << num(row, "id") << ": drop " << drop;
        }
    }
    for (const auto& drop : ranges) EXPECT_EQ(named.count(drop.first), 1u) << "drop " << drop.first << " unused";

    // The guide's gift holds the stamina potion (item 31) that the guide
    // uses from the bag and the equipment it puts on.
    std::set<int> gift;
    for (lumen::Ref* row : *LoadConfig::load_drop_object(999999)) {
        auto* entry = static_cast<drop_objectObject*>(row);
        // Packs type and object into one number: type 30 with item 31 becomes 30000031, and
        // dividing by 1000000 gives the type back. This works as long as object ids stay below
        // 1000000.
        gift.insert(entry->getdrop_object_drop_type() * 1000000 + entry->getdrop_object_object_type());
    }
    EXPECT_EQ(gift.count(30 * 1000000 + 31), 1u);
    EXPECT_TRUE(std::any_of(gift.begin(), gift.end(), [](int g) { return g / 1000000 == 50; }));

    // Dropping chapters: an item or chip names the chapters whose fights drop
    // it, all of them and only those.
    std::map<int, int> chapterOfSection;
    for (lumen::Dictionary* row : table("battle_copy_section.json")) {
        chapterOfSection[num(row, "id")] = num(row, "capter_id");
    }
    std::map<int, int> chapterOfNpc;
    for (lumen::Dictionary* row : table("battle_copy_node.json")) {
        // Joins node to section to chapter. The map keeps one chapter per NPC, the one from the
        // last row that names it.
        chapterOfNpc[num(row, "npc_id")] = chapterOfSection[num(row, "section_id")];
    }
    std::map<std::pair<int, int>, std::set<int>> droppedIn;  // (drop type, object) -> chapters
    for (lumen::Ref* item : *BattleConfig::shareConfig()->get_battle_npc_object_list()) {
        // Unlike most lists walked in these tests, this one is read as plain dictionaries, hence
        // the checked cast and the access by key.
        auto* npc = lumen::as<lumen::Dictionary>(item);
        auto chapter = chapterOfNpc.find(num(npc, "id"));
        // An NPC that no instance node uses, such as one met only in the tower, belongs to no
        // chapter, and its drops must not count as a source.
        if (chapter == chapterOfNpc.end()) continue;
        for (lumen::Ref* row : *items->query_drop_object_for_drop_object_drop_id(num(npc, "drop_id"))) {
            auto* entry = static_cast<drop_objectObject*>(row);
            droppedIn[{entry->getdrop_object_drop_type(), entry->getdrop_object_object_type()}].insert(chapter->second);
        }
    }
    size_t listed = 0;
    // Pairs each table with its drop type: 30 for items and 40 for chips, the same codes that
    // dropObjectResolves uses.
    for (const auto& source : {std::make_pair("item_type.json", 30), std::make_pair("item_chip.json", 40)}) {
        for (lumen::Dictionary* row : table(source.first)) {
            SCOPED_TRACE(std::string(source.first) + " " + std::to_string(num(row, "id")));
            std::set<int> chapters;
            // The column holds a group number and not a chapter; the rows of that group each add
            // one chapter.
            for (lumen::Ref* link : *items->query_drop_chapter_for_drop_chapter_type(num(row, "drop_chapter"))) {
                int chapter = static_cast<drop_chapterObject*>(link)->getdrop_chapter_chapter();
                EXPECT_NE(BattleConfig::shareConfig()->loadChaterForId(chapter), nullptr) << chapter;
                chapters.insert(chapter);
            }
            if (num(row, "drop_chapter") == 0) {
                EXPECT_TRUE(chapters.empty());
            }
            // The subscript yields an empty set for something that no fight drops, so such a row
            // passes only if it lists no chapters.
            const std::set<int>& dropping = droppedIn[{source.second, num(row, "id")}];
            EXPECT_EQ(chapters, dropping);
            listed += chapters.empty() ? 0 : 1;
        }
    }
    // Without this, tables in which nothing is listed and nothing drops would pass by comparing
    // empty sets.
    EXPECT_GT(listed, 5u);
}

TEST_F(SampleDataTest, EquipmentCoversTheSixPositionsAndTheSuitIsWhole) {
    equip_config* equips = equip_config::shareConfig();
    std::map<int, std::set<int>> qualitiesOfPosition;
    for (const auto& entry : *equips->get_equip_type_list()) {
        auto* kind = static_cast<equipObject*>(entry.second);
        SCOPED_TRACE("equipment " + entry.first);
        // Gathers qualities per position to show that each place can be filled with equipment of
        // several grades.
        qualitiesOfPosition[kind->getequip_position()].insert(kind->getequip_quality());
        EXPECT_FALSE(equips->get_equip_name_by_type(kind->getequip_id()).empty());
        std::vector<ST_EQUIP_STRENGTHEN_PROPERTY> bonuses;
        // The bonuses are worked out by the manager, so this checks that the row's strengthening
        // columns give at least one usable property.
        equips->fill_equip_strengthen_add_property_vect(kind, bonuses);
        EXPECT_FALSE(bonuses.empty());
        EXPECT_GT(kind->getequip_strengthen_cost_gold(), 0);
        EXPECT_GT(kind->getequip_sell_price(), 0);
    }
    // Six distinct positions together with the loop over 1 to 6 leave no room for others: a piece
    // on position 0 would either raise the count or leave one of the six empty.
    ASSERT_EQ(qualitiesOfPosition.size(), 6u);
    for (int position = 1; position <= 6; ++position) {
        EXPECT_GE(qualitiesOfPosition[position].size(), 3u) << position;
    }

    Rows suits = table("equip_suit.json");
    ASSERT_FALSE(suits.empty());
    std::set<int> suited;
    for (lumen::Dictionary* row : suits) {
        const int suit = num(row, "id");
        SCOPED_TRACE("suit " + std::to_string(suit));
        ASSERT_NE(equips->get_equip_suit(suit), nullptr);
        // The slots are allotted in advance, one per position, and begin as null so that a
        // position which is not filled can be seen. Position 1 goes to index 0.
        std::vector<equipObject*> slots(6, nullptr);
        EXPECT_EQ(equips->fill_suit_equip_type_vector(suit, slots), 6);
        for (int position = 1; position <= 6; ++position) {
            equipObject* piece = slots[static_cast<size_t>(position - 1)];
            ASSERT_NE(piece, nullptr) << position;
            EXPECT_EQ(piece->getequip_position(), position);
            // Follows the link back from the piece to its suit, which comes from a different table
            // than the component list.
            EXPECT_EQ(equips->get_suit_type_by_equip_type(piece->getequip_id()), suit);
            suited.insert(piece->getequip_id());
            std::vector<equip_suit_addObject*> steps;
            equips->get_equip_suit_vector(piece->getequip_id(), steps);
            std::vector<int> counts;
            for (auto* step : steps) counts.push_back(step->getequip_suit_add_component_count());
            // Order matters as well as content: the bonus steps must come back rising, for two,
            // four and six pieces worn.
            EXPECT_EQ(counts, (std::vector<int>{2, 4, 6}));
        }
    }
    // The kind-to-suit links name exactly the components.
    std::set<int> linked;
    for (lumen::Dictionary* row : table("equip_with_suit.json")) linked.insert(num(row, "equip_id"));
    EXPECT_EQ(linked, suited);
    // The opposite case: a piece outside any suit must give no bonus steps.
    for (const auto& entry : *equips->get_equip_type_list()) {
        int id = static_cast<equipObject*>(entry.second)->getequip_id();
        if (suited.count(id) != 0) continue;
        std::vector<equip_suit_addObject*> steps;
        equips->get_equip_suit_vector(id, steps);
        EXPECT_TRUE(steps.empty()) << id;
    }
}

TEST_F(SampleDataTest, TaskChainsAndStepByStepAwardsLink) {
    // Tasks: one chain per task type, from its head (no previous task) to its
    // end (no next task), each link answered by the other side.
    std::map<int, taskObject*> tasks;
    std::map<int, std::vector<taskObject*>> heads;
    std::map<int, size_t> ofType;
    // Keeps the task objects by id and sorts the chain heads by type in a single pass, so that the
    // links can be followed without further lookups in the file.
    for (lumen::Dictionary* row : table("task.json")) {
        taskObject* task = taskObject::createWithJsonData(row);
        tasks[task->gettask_id()] = task;
        ++ofType[task->gettask_task_type()];
        if (task->gettask_prev_task_id() == 0) heads[task->gettask_task_type()].push_back(task);
    }
    // Done with count() before any subscript is used on the map, because a subscript would create
    // the missing type and hide its absence.
    EXPECT_EQ(ofType.count(4), 1u);    // continuous login
    EXPECT_EQ(ofType.count(101), 1u);  // cumulative login
    EXPECT_GE(ofType.size(), 4u);
    EXPECT_EQ(ofType[101], 30u);  // the cumulative list counts days modulo 30
    for (const auto& type : ofType) {
        SCOPED_TRACE("task type " + std::to_string(type.first));
        // Exactly one head per type. None would mean a cycle or a broken start, and two would mean
        // that the chain is split.
        ASSERT_EQ(heads[type.first].size(), 1u);
        taskObject* task = heads[type.first][0];
        size_t visited = 1;
        while (task->gettask_next_task_id() != 0) {
            ASSERT_EQ(tasks.count(task->gettask_next_task_id()), 1u) << task->gettask_id();
            taskObject* next = tasks[task->gettask_next_task_id()];
            EXPECT_EQ(next->gettask_prev_task_id(), task->gettask_id());
            EXPECT_EQ(next->gettask_task_type(), type.first);
            // The requirement has to grow along the chain, so a later task is never met before an
            // earlier one.
            EXPECT_GT(next->gettask_req_object_id(), task->gettask_req_object_id());
            task = next;
            // Counts the task just reached and at the same time stops a cycle, since more steps
            // than tasks of the type are impossible in a proper chain.
            ASSERT_LE(++visited, type.second);
        }
        // Tasks of the type that the chain does not reach would make this count too small.
        EXPECT_EQ(visited, type.second);
    }
    std::map<int, int> awardsOfTask;
    for (lumen::Dictionary* row : table("task_award.json")) {
        task_awardObject* award = task_awardObject::createWithJsonData(row);
        SCOPED_TRACE("task award " + std::to_string(award->gettask_award_id()));
        EXPECT_EQ(tasks.count(award->gettask_award_task_id()), 1u);
        ++awardsOfTask[award->gettask_award_task_id()];
        const int kind = award->gettask_award_award_type();
        const int object = award->gettask_award_object_type();
        EXPECT_GE(kind, 1);
        EXPECT_LE(kind, 7);
        EXPECT_GT(award->gettask_award_object_count(), 0);
        // Only kinds 1 and 2 name an object, an item and a card in that order. The remaining kinds
        // are amounts and must leave object_type at 0.
        if (kind == 1) {
            EXPECT_TRUE(isItemKind(object)) << object;
        }
        if (kind == 2) {
            EXPECT_TRUE(isCardKind(object)) << object;
        }
        if (kind > 2) {
            EXPECT_EQ(object, 0);
        }
    }
    // The subscript gives 0 for a task without any award row, which then fails here.
    for (const auto& task : tasks) EXPECT_GT(awardsOfTask[task.first], 0) << "task " << task.first;

    // Online awards: a chain from the first row through next_id to 0, each
    // waiting longer.
    Rows online = table("online_award.json");
    ASSERT_FALSE(online.empty());
    // The chain is entered through the first row of the file, so that row has to be its start;
    // otherwise the final count falls short.
    online_awardObject* award = LoadConfig::load_online_award_config(num(online[0], "id"));
    size_t visited = 0;
    int waited = 0;
    while (award != nullptr) {
        ASSERT_LE(++visited, online.size());
        EXPECT_GT(award->getonline_award_online_time(), waited);
        waited = award->getonline_award_online_time();
        if (award->getonline_award_next_id() == 0) break;
        award = LoadConfig::load_online_award_config(award->getonline_award_next_id());
        // A link to a missing row is only recorded here, and the loop then ends by itself because
        // the pointer is null.
        EXPECT_NE(award, nullptr);
    }
    EXPECT_EQ(visited, online.size());

    // Role levels 1..60, each needing more experience than the one before.
    int exp = 0;
    for (int level = 1; level <= 60; ++level) {
        role_expObject* row = LoadConfig::loadRoleExpForLevel(level);
        ASSERT_NE(row, nullptr) << level;
        EXPECT_GT(row->getrole_exp_upgrade_exp(), exp) << level;
        exp = row->getrole_exp_upgrade_exp();
        EXPECT_GT(row->getrole_exp_max_stamina(), 0);
        EXPECT_GE(row->getrole_exp_max_card_in_formation(), 2);  // the guide fills the second slot
        // Five is also the number of positions that a battle template has, so a larger formation
        // could not be placed.
        EXPECT_LE(row->getrole_exp_max_card_in_formation(), 5);
        EXPECT_GT(row->getrole_exp_add_max_card_count(), 0);
    }
    // The table must end at level 60, the same cap as in the card level table.
    EXPECT_EQ(LoadConfig::loadRoleExpForLevel(61), nullptr);

    // Titles 1..n by rising prestige; role skills with their effects, levels
    // from 1, required titles and quick-time entries.
    Rows titles = table("role_title.json");
    // Starts below zero so that the first title may be free.
    int prestige = -1;
    // Going by the number of rows shows that the ids are consecutive: with five titles, ids 1 to 5
    // must all resolve.
    for (int id = 1; id <= static_cast<int>(titles.size()); ++id) {
        role_titleObject* title = LoadConfig::load_role_title(id);
        ASSERT_NE(title, nullptr) << id;
        EXPECT_GT(title->getrole_title_upgrade_prestige(), prestige);
        prestige = title->getrole_title_upgrade_prestige();
    }
    ASSERT_NE(LoadConfig::load_role_skill(1), nullptr);  // the tutorial battle's skill
    std::set<int> roleSkills;
    for (lumen::Dictionary* row : table("role_skill.json")) {
        const int skill = num(row, "id");
        SCOPED_TRACE("role skill " + std::to_string(skill));
        roleSkills.insert(skill);
        EXPECT_NE(BattleConfig::shareConfig()->load_effect_type_for_id(num(row, "skill_effect_type")), nullptr);
        EXPECT_GT(BattleConfig::shareConfig()->loadUnionSkillForSkillId(skill)->count(), 0u);
        int levels = 0;
        // Adds the comparison itself, which is 1 for a row of this skill and 0 for others. The
        // count is then used as the highest level, so a gap in the levels makes one of the lookups
        // below fail.
        for (lumen::Dictionary* level : table("role_skill_level.json")) levels += num(level, "skill_type") == skill;
        ASSERT_GT(levels, 1);
        for (int level = 1; level <= levels; ++level) {
            role_skill_levelObject* row = LoadConfig::load_role_skill_level(skill, level);
            ASSERT_NE(row, nullptr) << level;
            int title = row->getrole_skill_level_req_role_title();
            if (title != 0) {
                EXPECT_NE(LoadConfig::load_role_title(title), nullptr) << title;
            }
        }
    }
    // Checks the links in reverse, so that no level or quick-time entry belongs to a role skill
    // that does not exist.
    for (const char* file : {"role_skill_level.json", "union_skill_qte.json"}) {
        for (lumen::Dictionary* row : table(file)) EXPECT_EQ(roleSkills.count(num(row, "skill_type")), 1u) << file;
    }
}

TEST_F(SampleDataTest, CompetitionDrawAndShopTablesNameExistingThings) {
    BattleConfig* battle = BattleConfig::shareConfig();

    // The tower: floors 1..n in a row, each against an NPC that can be
    // fought, item awards that exist; some floors list item rewards.
    const size_t floors = table("battle_pass_level.json").size();
    ASSERT_GE(floors, 10u);
    // The floor number is used directly as the row's id, so ids must run from 1 to the number of
    // rows.
    for (int floor = 1; floor <= static_cast<int>(floors); ++floor) {
        SCOPED_TRACE("floor " + std::to_string(floor));
        battle_pass_levelObject* row = LoadConfig::load_battle_pass_level(floor);
        ASSERT_NE(row, nullptr);
        expectFightableNpc(row->getbattle_pass_level_npc_id());
        const std::pair<int, int> awards[] = {
            {row->getbattle_pass_level_award_itemtype1(), row->getbattle_pass_level_item1_count()},
            {row->getbattle_pass_level_award_itemtype2(), row->getbattle_pass_level_item2_count()},
            {row->getbattle_pass_level_award_itemtype3(), row->getbattle_pass_level_item3_count()}};
        for (const auto& award : awards) {
            // Type and count are filled together or left empty together, the same rule as for the
            // materials of a card's quality step.
            EXPECT_EQ(award.first != 0, award.second > 0);
            if (award.first != 0) {
                EXPECT_TRUE(isItemKind(award.first)) << award.first;
            }
        }
    }
    lumen::Array* rewards = LoadConfig::load_battle_pass_level_reward();
    // Some floors but not all must be listed, which shows that the reward query really filters.
    EXPECT_GT(rewards->count(), 1u);
    EXPECT_LT(rewards->count(), floors);
    // Starts one above the top floor, so the first reward may be on any floor. Each following one
    // must be lower, which means that the list runs from the highest floor down.
    int above = static_cast<int>(floors) + 1;
    for (lumen::Ref* item : *rewards) {
        auto* row = static_cast<battle_pass_levelObject*>(item);
        EXPECT_LT(row->getbattle_pass_level_id(), above);
        above = row->getbattle_pass_level_id();
    }

    // World bosses: NPCs that can be fought; every boss kind has all four
    // award kinds (first kill, last kill, comfort, damage rank).
    std::map<int, std::set<int>> awardKinds;
    for (lumen::Dictionary* row : table("boss_battle_award.json")) {
        awardKinds[num(row, "boss_type")].insert(num(row, "award_type"));
    }
    Rows bosses = table("boss_battle.json");
    ASSERT_FALSE(bosses.empty());
    for (lumen::Dictionary* row : bosses) {
        SCOPED_TRACE("boss " + std::to_string(num(row, "id")));
        expectFightableNpc(num(row, "npc_id"));
        EXPECT_GT(num(row, "total_life"), 0);
        EXPECT_GT(num(row, "duration_seconds"), 0);
        // Award rows are joined by boss_type and not by the boss's id. A type without awards gives
        // an empty set here and fails.
        EXPECT_EQ(awardKinds[num(row, "boss_type")], (std::set<int>{1, 2, 3, 4}));
    }
    // With a type of its own for each boss, equal counts mean that no award rows remain for a type
    // that no boss uses.
    EXPECT_EQ(awardKinds.size(), bosses.size());

    // Arena bands from rank 1 on without gaps.
    int rank = 1;
    // Depends on file order: bands 1 to 1, 2 to 3 and 4 to 10 move the expected start from 1 to 2,
    // 4 and 11.
    for (lumen::Dictionary* row : table("arena_award.json")) {
        EXPECT_EQ(num(row, "start_rank"), rank);
        EXPECT_GE(num(row, "end_rank"), num(row, "start_rank"));
        // Both edges of a band are looked up, as a comparison that is off by one would show only
        // there. For a band of one rank the two are the same.
        for (int r : {num(row, "start_rank"), num(row, "end_rank")}) {
            arena_awardObject* band = battle->loadRankAward(r);
            ASSERT_NE(band, nullptr) << r;
            EXPECT_EQ(band->getarena_award_id(), num(row, "id"));
        }
        EXPECT_GT(num(row, "award_gold"), 0);
        rank = num(row, "end_rank") + 1;
    }
    // The bands together must reach at least rank 200.
    EXPECT_GT(rank, 200);

    // Mini games 1 and 2: each score step is its own award row; a score
    // below the first step wins nothing.
    std::map<int, std::vector<int>> steps;
    for (lumen::Dictionary* row : table("small_game_type.json")) steps[num(row, "type")].push_back(num(row, "id"));
    EXPECT_EQ(steps.size(), 2u);
    for (int game : {1, 2}) {
        SCOPED_TRACE("mini game " + std::to_string(game));
        ASSERT_GE(steps[game].size(), 2u);
        int lowest = 0;
        for (int id : steps[game]) {
            small_game_typeObject* row = LoadConfig::load_small_config_id(id);
            ASSERT_NE(row, nullptr);
            int number = row->getsmall_game_type_number();
            EXPECT_GT(number, 0);
            // Here 0 means "nothing seen yet", which works because each score step has just been
            // required to be positive.
            lowest = lowest == 0 ? number : std::min(lowest, number);
            // A score equal to a step must win that very row, so no two steps of one game may
            // share a score.
            small_game_typeObject* won = LoadConfig::load_small_config_number_type(number, game);
            ASSERT_NE(won, nullptr);
            EXPECT_EQ(won->getsmall_game_type_id(), id);
        }
        // One point below the lowest step must find no award at all.
        EXPECT_EQ(LoadConfig::load_small_config_number_type(lowest - 1, game), nullptr);
    }

    // Card draws: kinds 1..3 with a price, their entries split the range
    // and give cards, chips or items that exist.
    std::map<int, std::vector<std::pair<int, int>>> draws;
    for (lumen::Dictionary* row : table("card_take_object.json")) {
        const int id = num(row, "id");
        SCOPED_TRACE("draw entry " + std::to_string(id));
        draws[num(row, "take_type")].push_back({num(row, "start_prob"), num(row, "end_prob")});
        ASSERT_NE(LoadConfig::load_card_take_object_id(id), nullptr);
        const int object = num(row, "object_type");
        // These codes are not those of the drop tables: here 1 is a card, 2 a chip and 3 an item,
        // where drops use 20, 40 and 30. An unknown code is reported as a failure instead of being
        // passed over.
        switch (num(row, "take_target")) {
            case 1: EXPECT_TRUE(isCardKind(object)) << object; break;
            case 2: EXPECT_TRUE(isChipKind(object)) << object; break;
            case 3: EXPECT_TRUE(isItemKind(object)) << object; break;
            default: ADD_FAILURE() << "take_target " << num(row, "take_target");
        }
        EXPECT_GT(num(row, "count"), 0);
    }
    EXPECT_EQ(draws.size(), 3u);
    for (const auto& draw : draws) {
        // The draws are keyed by take_type, so each type that has entries needs a matching row
        // that carries its price.
        card_takeObject* kind = LoadConfig::load_card_take(draw.first);
        ASSERT_NE(kind, nullptr) << draw.first;
        EXPECT_GT(kind->getcard_take_cost(), 0);
        expectSplitsTheRange(draw.second, "draw kind " + std::to_string(draw.first));
    }

    // Role creation offers three player cards with their descriptions.
    lumen::Array* starters = LoadConfig::load_config_for_filename(1);
    ASSERT_NE(starters, nullptr);
    ASSERT_GE(starters->count(), 3u);
    std::set<int> starterKinds;
    // Only the first three rows are examined, so further rows in the table are neither used nor
    // refused here.
    for (size_t i = 0; i < 3; ++i) {
        auto* starter = static_cast<create_role_cardObject*>(starters->at(i));
        const int kind = starter->getcreate_role_card_card_type();
        ASSERT_TRUE(isCardKind(kind)) << kind;
        EXPECT_EQ(CardConfig::shareConfig()->query_card_type_config_card_id(kind)->getcard_type_is_npc_card(), 0);
        EXPECT_FALSE(StringConfig::shareConfig()->getString(starter->getcreate_role_card_desc()).empty());
        starterKinds.insert(kind);
    }
    // The set drops repeats, so three entries mean that the player chooses between three different
    // cards.
    EXPECT_EQ(starterKinds.size(), 3u);

    // Chip recipes yield player card kinds (the recipe's id) from chips that
    // exist; each of the four compose pages has recipes.
    std::set<int> pages;
    for (lumen::Ref* item : *LoadConfig::load_item_chip_compound()) {
        auto* recipe = static_cast<item_chip_compoundObject*>(item);
        SCOPED_TRACE("recipe " + std::to_string(recipe->getitem_chip_compound_id()));
        EXPECT_NE(recipe->get_config(), nullptr);
        // Ends the test if the card is missing, since the lookup right after it is dereferenced
        // without a check.
        ASSERT_TRUE(isCardKind(recipe->getitem_chip_compound_id()));
        EXPECT_EQ(CardConfig::shareConfig()
                      ->query_card_type_config_card_id(recipe->getitem_chip_compound_id())
                      ->getcard_type_is_npc_card(),
                  0);
        EXPECT_GT(recipe->getitem_chip_compound_need_chip_count(), 0);
        pages.insert(recipe->getitem_chip_compound_classify());
    }
    // Exactly these four pages: an empty page fails, and so does a recipe filed under a page
    // number outside 1 to 4.
    EXPECT_EQ(pages, (std::set<int>{1, 2, 3, 4}));

    // Items usable from the bag have a usage kind with a text (644601..644607);
    // the guide uses item 31 from the bag.
    for (lumen::Dictionary* row : table("item_type.json")) {
        // Items with any other target are not used from the bag, so their usage type is left
        // unchecked.
        if (num(row, "usage_target") != 1) continue;
        EXPECT_GE(num(row, "usage_type"), 1) << num(row, "id");
        EXPECT_LE(num(row, "usage_type"), 7) << num(row, "id");
    }
    ASSERT_TRUE(isItemKind(31));
    EXPECT_EQ(LoadConfig::load_item_config(31)->getitem_type_usage_target(), 1);
}

// The server list is checked as plain dictionaries, so the kind of each member is tested here key
// by key, where other tables are compared with their row class.
TEST_F(SampleDataTest, ServerListNamesTheBundledServer) {
    Rows servers = table("service_list.json");
    ASSERT_GE(servers.size(), 2u);
    std::set<int> ids;
    int maintained = 0;
    for (lumen::Dictionary* server : servers) {
        ASSERT_NE(server, nullptr);
        SCOPED_TRACE("server " + std::to_string(num(server, "id")));
        for (const char* key : {"id", "port", "live", "status"}) {
            EXPECT_NE(lumen::as<lumen::Integer>(server->get(key)), nullptr) << key;
        }
        for (const char* key : {"name", "address"}) {
            EXPECT_FALSE(str(server, key).empty()) << key;
        }
        // Four numbers and two texts make six, so any further member is refused.
        EXPECT_EQ(server->count(), 6u);
        EXPECT_TRUE(ids.insert(num(server, "id")).second);
        EXPECT_NE(num(server, "id"), 0);  // 0 is "no server chosen yet"
        EXPECT_EQ(str(server, "address"), "127.0.0.1");
        EXPECT_GT(num(server, "port"), 0);
        EXPECT_LT(num(server, "port"), 65536);
        // A live entry must carry status 1 or 2 and the bundled server's port, while an entry that
        // is not live must carry neither status and may have any valid port.
        if (num(server, "live") != 0) {
            EXPECT_EQ(num(server, "port"), 18500);  // the bundled game server
            EXPECT_TRUE(num(server, "status") == 1 || num(server, "status") == 2);
        } else {
            ++maintained;
            EXPECT_NE(num(server, "status"), 1);
            EXPECT_NE(num(server, "status"), 2);
        }
    }
    // The first entry needs the bundled server's port even if it is not live, so it is checked
    // apart from the loop.
    EXPECT_EQ(num(servers.front(), "port"), 18500);
    // At least one entry must be down for maintenance, so that the list shows that state too.
    EXPECT_GE(maintained, 1);
    // A fresh install shows the last entry: it must be a live server.
    EXPECT_NE(num(servers.back(), "live"), 0);
}
