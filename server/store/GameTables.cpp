/*
 * Reads the listed JSON files into memory and answers lookups by scanning a table's rows in file
 * order. load() has to succeed before the lookups find anything; until then tables read as empty.
 * The pointers and references handed out lead into the stored rows, so they hold only until
 * another load succeeds.
 */
#include "server/store/GameTables.h"

#include <fstream>
#include <sstream>

#include "server/base/JsonField.h"
#include "server/base/JsonText.h"

namespace gameserver {

namespace {
// Every name here is required: one missing file fails the whole load. A table that is not listed
// reads as empty without an error, so a rule that needs a new table must add it here.
const char* const kTables[] = {
    "card_type",
    "card_level",
    "role_exp",
    "create_role_card",
    "card_skill_type",
    "card_nature",
    "equip",
    "item_type",
    "item_chip",
    "item_chip_compound",
    "role_skill",
    "role_skill_level",
    "role_title",
    "card_union",
    "card_union_card",
    "boss_battle",
    "boss_battle_award",
    "task",
    "task_award",
    "online_award",
    "string",
    // The battles: the instances' chapters, sections and nodes, their
    // enemies and stages, NPC cards, drops and the skills' effects.
    "battle_copy",
    "battle_copy_section",
    "battle_copy_node",
    "battle_npc",
    "battle_npc_stage",
    "npc_card_type",
    "drop_object",
    "battle_pass_level",
    "card_skill_buff_type",
    "skill_effect_type",
    // The arena's award bands by rank.
    "arena_award",
    // The mini games' award rows by score.
    "small_game_type",
    // The card draws' prices and the rows they roll.
    "card_take",
    "card_take_object",
};

}  // namespace

bool GameTables::load(const std::string& dir, std::string& error) {
    // Filled aside and moved in at the end, so a failed load leaves the tables as they were.
    std::map<std::string, Rows> loaded;
    for (const char* name : kTables) {
        const std::string path = dir + "/" + name + ".json";
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = "cannot read " + path;
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        Json::Value table;
        if (!JsonText::parse(text.str(), table) || !table.isArray()) {
            error = path + " is not a JSON array";
            return false;
        }
        // Creates the entry even when the array is empty, which is accepted.
        Rows& rows = loaded[name];
        for (const Json::Value& row : table) {
            if (!row.isObject()) {
                error = path + " holds a row that is not an object";
                return false;
            }
            rows.push_back(row);
        }
    }
    tables_ = std::move(loaded);
    return true;
}

const GameTables::Rows& GameTables::rows(const std::string& table) const {
    // Static, so that the reference returned for an unknown table stays valid.
    static const Rows none;
    auto found = tables_.find(table);
    return found != tables_.end() ? found->second : none;
}

const Json::Value* GameTables::find(const std::string& table, const char* key, int value) const {
    // The type is tested before asInt(), so a row whose key is missing or holds text is passed
    // over.
    for (const Json::Value& row : rows(table))
        if (JsonField::isInteger(row[key]) && row[key].asInt() == value) return &row;
    return nullptr;
}

const Json::Value* GameTables::find(const std::string& table, const char* key1, int value1, const char* key2,
                                    int value2) const {
    for (const Json::Value& row : rows(table))
        if (JsonField::isInteger(row[key1]) && row[key1].asInt() == value1 && JsonField::isInteger(row[key2]) &&
            row[key2].asInt() == value2)
            return &row;
    return nullptr;
}

int GameTables::value(const Json::Value* row, const char* key) {
    // Accepting null lets callers pass the result of find() straight in. A 0 may therefore mean no
    // row, no such integer or a stored 0.
    return row != nullptr ? JsonField::integer(*row, key) : 0;
}

// The folder is fixed when the program is built, through a macro.
std::string GameTables::defaultDir() { return GAME_TABLES_DIR; }

}  // namespace gameserver
