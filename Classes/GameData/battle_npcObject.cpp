/*
 * Expands JSON_ROW_DEFINE for battle_npc, whose header holds the key list.
 */
#include "GameData/battle_npcObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_npc)
