#pragma once
#include "server/network/HandlerRegistry.h"

namespace gameserver {

// Registers an answer for every action and query kind the client sends,
// under the number it sends it with: {"ret": 0}, and for the kinds that
// load the player's state the records of the sample player (SampleState):
//
//   query role_info                "game_role": the role
//   query role_detail              "game_role_detail": its details
//   query role_card_list           "list": the card ids
//   query role_card_skill_list     "list": the skills of card "id"
//   query card_team_list           "list": the team slots
//   query role_item_list           "list": the item stacks
//   query role_item_list_ids, role_card_list_ids,
//         query_item_chip_list_in_array, equip_list_in_array
//                                  "list": the items, cards, chips or
//                                  equipment named in "id_array", in its order
//   query role_in_battle           "battle_id": 0, not in a battle
//   query role_buff_list           "list": the buffs
//   query equip_id_array           "list": the equipment ids
//   action battle_launch_battle    "battle_id" of the new battle
//
// A list holds each record as {"game_card": {...}} and so on. Every answer
// holds one member beside "ret" at most, since the client reads the member
// whose name sorts highest. Params of an unexpected type count as absent;
// nothing here throws. Registering a kind again replaces its answer.
void installFixedAnswers(HandlerRegistry& handlers);

}  // namespace gameserver
