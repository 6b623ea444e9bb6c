/*
 * Looks up rows of the game's table files and draws random names and tips. The row lookups go
 * through walk, which visits the rows TableCache holds for a file, mostly by way of first (one
 * match or null) and every (an array, perhaps empty). What they return is a copy, so a caller can
 * change its row without touching the held ones. Names and tips take another path: loadJsonToArray
 * parses the file on each call and drawText picks one element.
 */
#include "GameData/LoadConfig.h"

#include "GameData/TableCache.h"
#include "GameData/create_role_cardObject.h"
#include "Util/CollectionsUtil.h"
#include "Util/FileUtil.h"
#include "Util/NodexJson.h"
#include "Util/ValueUtil.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"

namespace {

// The table files of the lookups, each with its kept rows.
TableCache::File s_starterCards("create_role_card.json");
TableCache::File s_roleLevels("role_exp.json");
TableCache::File s_roleTitles("role_title.json");
TableCache::File s_roleSkills("role_skill.json");
TableCache::File s_roleSkillLevels("role_skill_level.json");
TableCache::File s_itemKinds("item_type.json");
TableCache::File s_towerLevels("battle_pass_level.json");
TableCache::File s_onlineAwards("online_award.json");
TableCache::File s_miniGameAwards("small_game_type.json");
TableCache::File s_dropEntries("drop_object.json");
TableCache::File s_cardDraws("card_take.json");
TableCache::File s_itemChips("item_chip.json");
TableCache::File s_chipRecipes("item_chip_compound.json");
TableCache::File s_cardDrawEntries("card_take_object.json");

// Walks a table's kept rows in file order as rows of class Row (the
// table's current file: see TableCache); `visit` returns false to stop. A
// row the walk keeps is handed out as a copy, so every call gives rows of
// the caller's own, as a fresh read of the file would.
template <class Row, class Visit>
void walk(TableCache::File& file, Visit visit) {
    // The cast is unchecked, so a file must be walked with the same Row class everywhere;
    // s_dropEntries, for one, is used by two lookups, both with drop_objectObject.
    for (const auto& item : TableCache::rows<Row>(file)) {
        if (!visit(static_cast<Row*>(item.get()))) return;
    }
}

template <class Row, class Match>
Row* first(TableCache::File& file, Match match) {
    // Points at a held row until the walk has ended; just the row found is copied. With duplicate
    // keys the earliest row in the file wins.
    Row* found = nullptr;
    walk<Row>(file, [&](Row* row) {
        if (!match(row)) return true;
        found = row;
        return false;
    });
    return found != nullptr ? found->copyRow() : nullptr;
}

template <class Row, class Match>
lumen::Array* every(TableCache::File& file, Match match) {
    lumen::Array* out = lumen::Array::create();
    walk<Row>(file, [&](Row* row) {
        // Matches keep file order, and no match gives an empty array, not null.
        if (match(row)) out->append(row->copyRow());
        return true;
    });
    return out;
}

}  // namespace

lumen::Array* LoadConfig::loadJsonToArray(const std::string& file) {
    lumen::Array* rows = lumen::Array::create();
    // The array is created first and filled in place, so the caller gets an array even when
    // nothing could be read into it.
    NodexJson::jsonToObject(FileUtil::loadFileToPath(file), rows);
    return rows;
}

lumen::Array* LoadConfig::load_config_for_filename(int kind) {
    // Any other kind gives null, unlike a table without rows, which gives an empty array.
    if (kind != 1) return nullptr;
    return every<create_role_cardObject>(s_starterCards, [](create_role_cardObject*) { return true; });
}

namespace {
// The "str" of one random element; false when the list is empty.
bool drawText(lumen::Array* rows, std::string& text) {
    text.clear();
    // This test also keeps the remainder below from dividing by zero.
    if (rows->count() == 0) return false;  // nothing to draw from
    // The remainder keeps the index inside the list: with 10 rows, a draw of 37 picks row 7.
    auto index = static_cast<size_t>(lumen::lrand48()) % rows->count();
    // An element that is not a dictionary leaves the text empty, yet the draw still counts as done
    // and returns true.
    if (auto* row = lumen::as<lumen::Dictionary>(rows->at(index))) text = ValueUtil::getStrForObject(row->get("str"));
    return true;
}
}  // namespace

std::string LoadConfig::randomText(const std::string& file) {
    std::string text;
    // The result can be ignored because drawText clears the text before anything else, so an empty
    // list gives "".
    drawText(loadJsonToArray(file), text);
    return text;
}

std::string LoadConfig::loadNameRoll() {
    lumen::Array* first = loadJsonToArray("frist_name.json");
    lumen::Array* second = loadJsonToArray("second_name.json");
    std::string a;
    std::string b;
    // If either list is empty the whole name is "", never one half alone.
    if (!drawText(first, a) || !drawText(second, b)) return std::string();
    return a + b;
}

std::string LoadConfig::loadTips() { return randomText("tip.json"); }

role_expObject* LoadConfig::loadRoleExpForLevel(int level) {
    return first<role_expObject>(s_roleLevels, [level](role_expObject* r) { return r->getrole_exp_id() == level; });
}

role_titleObject* LoadConfig::load_role_title(int id) {
    return first<role_titleObject>(s_roleTitles, [id](role_titleObject* r) { return r->getrole_title_id() == id; });
}

role_skillObject* LoadConfig::load_role_skill(int id) {
    return first<role_skillObject>(s_roleSkills, [id](role_skillObject* r) { return r->getrole_skill_id() == id; });
}

role_skill_levelObject* LoadConfig::load_role_skill_level(int skill_type, int level) {
    // Skill type and level together pick the row, since neither is enough alone: levels repeat
    // across skill types.
    return first<role_skill_levelObject>(s_roleSkillLevels, [=](role_skill_levelObject* r) {
        return r->getrole_skill_level_skill_type() == skill_type && r->getrole_skill_level_level() == level;
    });
}

item_typeObject* LoadConfig::load_item_config(int id) {
    lumen::logDebug("item_type = %d", id);
    return first<item_typeObject>(s_itemKinds, [id](item_typeObject* r) { return r->getitem_type_id() == id; });
}

battle_pass_levelObject* LoadConfig::load_battle_pass_level(int id) {
    return first<battle_pass_levelObject>(
        s_towerLevels, [id](battle_pass_levelObject* r) { return r->getbattle_pass_level_id() == id; });
}

lumen::Array* LoadConfig::load_battle_pass_level_reward() {
    // Only levels whose first award has a non-zero item type are kept. The sort then reorders this
    // call's own array of copies, so the held rows stay in file order for the other lookups.
    lumen::Array* rows = every<battle_pass_levelObject>(
        s_towerLevels, [](battle_pass_levelObject* r) { return r->getbattle_pass_level_award_itemtype1() != 0; });
    CollectionsUtil::sortArray(rows, battle_pass_levelObject::sort_battle_pass_level);
    return rows;
}

online_awardObject* LoadConfig::load_online_award_config(int id) {
    return first<online_awardObject>(s_onlineAwards,
                                     [id](online_awardObject* r) { return r->getonline_award_id() == id; });
}

small_game_typeObject* LoadConfig::load_small_config_number_type(int number, int type) {
    // Starting at 0 means a row whose number is 0 or less is never chosen.
    int best = 0;
    small_game_typeObject* result = nullptr;
    walk<small_game_typeObject>(s_miniGameAwards, [&](small_game_typeObject* r) {
        int n = r->getsmall_game_type_number();
        // Finds the highest threshold reached. With rows of 10, 20 and 30 for the type, number 25
        // takes 10, then 20, and passes over 30; number 5 finds none and gives null. The strict
        // comparison with best keeps the earlier of two rows with equal numbers, and the rows need
        // not be sorted.
        if (r->getsmall_game_type_type() == type && n <= number && n > best) {
            best = n;
            result = r;
        }
        return true;
    });
    return result != nullptr ? result->copyRow() : nullptr;
}

small_game_typeObject* LoadConfig::load_small_config_number(int number) {
    // Fixes the type to 1; the threshold rule is the same.
    return load_small_config_number_type(number, 1);
}

small_game_typeObject* LoadConfig::load_small_config_id(int id) {
    return first<small_game_typeObject>(s_miniGameAwards,
                                        [id](small_game_typeObject* r) { return r->getsmall_game_type_id() == id; });
}

lumen::Array* LoadConfig::load_drop_object(int drop_id) {
    return every<drop_objectObject>(s_dropEntries,
                                    [drop_id](drop_objectObject* r) { return r->getdrop_object_drop_id() == drop_id; });
}

drop_objectObject* LoadConfig::load_drop_object_for_drop_id(int id) {
    drop_objectObject* last = nullptr;
    walk<drop_objectObject>(s_dropEntries, [&](drop_objectObject* r) {
        // The walk goes on after a match, so when an id occurs twice the later row wins, where
        // first would return the earlier one.
        if (r->getdrop_object_id() == id) last = r;
        return true;
    });
    return last != nullptr ? last->copyRow() : nullptr;
}

card_takeObject* LoadConfig::load_card_take(int id) {
    return first<card_takeObject>(s_cardDraws, [id](card_takeObject* r) { return r->getcard_take_id() == id; });
}

item_chipObject* LoadConfig::load_item_chip_for_id(int id) {
    return first<item_chipObject>(s_itemChips, [id](item_chipObject* r) { return r->getitem_chip_id() == id; });
}

lumen::Array* LoadConfig::load_item_chip_compound() {
    lumen::Array* out = lumen::Array::create();
    walk<item_chip_compoundObject>(s_chipRecipes, [out](item_chip_compoundObject* r) {
        // The chip is attached to a copy, because setting it on the held row would change what
        // later calls see.
        item_chip_compoundObject* recipe = r->copyRow();
        // Each recipe runs its own search of the chip table and gets its own chip copy; a chip
        // type without a row passes null to set_config, and the recipe is still listed.
        recipe->set_config(load_item_chip_for_id(recipe->getitem_chip_compound_item_chip_type()));
        out->append(recipe);
        return true;
    });
    return out;
}

// Same lookup as load_item_chip_for_id under a second name, so a change there reaches both.
item_chipObject* LoadConfig::load_piece_for_id(int id) { return load_item_chip_for_id(id); }

card_take_objectObject* LoadConfig::load_card_take_object_id(int id) {
    return first<card_take_objectObject>(s_cardDrawEntries,
                                         [id](card_take_objectObject* r) { return r->getcard_take_object_id() == id; });
}
