#pragma once
#include <vector>

#include <json/value.h>

namespace gameserver {

// The one fixed player the server answers with until the game rules and
// the store arrive: a level-12 role with title 1 and role skill 1, four
// cards (three of them in the team, the first its captain), item and chip
// stacks, three equipment pieces (two worn by the captain, one in the bag),
// the cards' skills and one buff. Every id it names is a row of the
// packaged tables in Resources/Json.
//
// Each record is the object the client reads, under its short keys ("0",
// "1", ...); key "0" is always the record's own id. The records of a list
// come in the order the server sends them.
struct SampleState {
    Json::Value role;                     // "game_role"
    Json::Value roleDetail;               // "game_role_detail"
    std::vector<Json::Value> cards;       // "game_card"
    std::vector<Json::Value> teamSlots;   // "game_role_card_team", not in position order
    std::vector<Json::Value> items;       // "game_item"
    std::vector<Json::Value> chips;       // "game_item_chip"
    std::vector<Json::Value> equipment;   // "game_equip"
    std::vector<Json::Value> cardSkills;  // "game_card_skill"
    std::vector<Json::Value> buffs;       // "game_role_buff"

    // Built on first use; never changes afterwards, so any thread may read it.
    static const SampleState& get();
};

}  // namespace gameserver
