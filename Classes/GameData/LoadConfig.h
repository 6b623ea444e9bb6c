#pragma once
#include <string>

#include "GameData/battle_pass_levelObject.h"
#include "GameData/card_takeObject.h"
#include "GameData/card_take_objectObject.h"
#include "GameData/drop_objectObject.h"
#include "GameData/item_chipObject.h"
#include "GameData/item_chip_compoundObject.h"
#include "GameData/item_typeObject.h"
#include "GameData/online_awardObject.h"
#include "GameData/role_expObject.h"
#include "GameData/role_skillObject.h"
#include "GameData/role_skill_levelObject.h"
#include "GameData/role_titleObject.h"
#include "GameData/small_game_typeObject.h"

namespace lumen {
class Array;
}

// Lookups that read the current table file on every call (so a file the
// resource update replaced is seen at once: the parsed rows are kept while
// the file stays the same, see TableCache), the random name and tip, and
// the table reader. Rows are new and autoreleased on every call.
class LoadConfig {
public:
    // The rows of a table file as dictionaries, in file order; empty when
    // the file is missing, not JSON, or not an array.
    static lumen::Array* loadJsonToArray(const std::string& file);

    static lumen::Array* load_config_for_filename(int kind);  // "create_role_card.json", kind 1 only
    static std::string loadNameRoll();
    static std::string loadTips();
    static role_expObject* loadRoleExpForLevel(int level);
    static role_titleObject* load_role_title(int id);
    static role_skillObject* load_role_skill(int id);
    static role_skill_levelObject* load_role_skill_level(int skill_type, int level);
    static item_typeObject* load_item_config(int id);
    static battle_pass_levelObject* load_battle_pass_level(int id);
    static lumen::Array* load_battle_pass_level_reward();
    static online_awardObject* load_online_award_config(int id);
    static small_game_typeObject* load_small_config_number_type(int number, int type);
    static small_game_typeObject* load_small_config_number(int number);
    static small_game_typeObject* load_small_config_id(int id);
    static lumen::Array* load_drop_object(int drop_id);
    static drop_objectObject* load_drop_object_for_drop_id(int id);
    static card_takeObject* load_card_take(int id);
    static item_chipObject* load_item_chip_for_id(int id);
    static lumen::Array* load_item_chip_compound();
    static item_chipObject* load_piece_for_id(int id);
    static card_take_objectObject* load_card_take_object_id(int id);

    // The "str" of one random object of a name or tip file; "" when the
    // file has none.
    static std::string randomText(const std::string& file);
};
