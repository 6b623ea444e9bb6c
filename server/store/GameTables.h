#pragma once
#include <map>
#include <string>
#include <vector>

#include <json/value.h>

namespace gameserver {

// The packaged game tables (Resources/Json) the server's rules read: the
// same files the client shows its costs and previews from, so both sides
// agree. Loaded once at start; read-only afterwards.
class GameTables {
public:
    using Rows = std::vector<Json::Value>;

    // Reads every table the rules need from `dir`; false with `error` set
    // when a file is missing or is not a JSON array of objects.
    bool load(const std::string& dir, std::string& error);

    // All rows of a table ("card_type" for "card_type.json"); empty when
    // it was not loaded.
    const Rows& rows(const std::string& table) const;
    // The first row whose integer `key` equals `value`; null when none.
    const Json::Value* find(const std::string& table, const char* key, int value) const;
    // The first row whose two integer keys equal the two values.
    const Json::Value* find(const std::string& table, const char* key1, int value1, const char* key2, int value2) const;

    const Json::Value* cardType(int id) const { return find("card_type", "id", id); }
    const Json::Value* cardLevel(int quality, int level) const {
        return find("card_level", "quality", quality, "level", level);
    }
    const Json::Value* roleExp(int level) const { return find("role_exp", "id", level); }
    const Json::Value* cardSkill(int type, int level) const {
        return find("card_skill_type", "id", type, "level", level);
    }
    const Json::Value* cardNature(int natureType, int level) const {
        return find("card_nature", "nature_type", natureType, "level", level);
    }
    const Json::Value* equip(int type) const { return find("equip", "id", type); }
    const Json::Value* itemType(int type) const { return find("item_type", "id", type); }
    const Json::Value* itemChip(int type) const { return find("item_chip", "id", type); }
    const Json::Value* chipCompound(int id) const { return find("item_chip_compound", "id", id); }
    const Json::Value* roleSkill(int type) const { return find("role_skill", "id", type); }
    const Json::Value* roleSkillLevel(int type, int level) const {
        return find("role_skill_level", "skill_type", type, "level", level);
    }
    const Json::Value* roleTitle(int id) const { return find("role_title", "id", id); }
    const Json::Value* cardUnion(int id) const { return find("card_union", "id", id); }

    // The integer of a row's key; 0 when the row is null or the key is not
    // an integer.
    static int value(const Json::Value* row, const char* key);

    // The tables of the source tree, where the demo and the tests find them.
    static std::string defaultDir();

private:
    std::map<std::string, Rows> tables_;
};

}  // namespace gameserver
