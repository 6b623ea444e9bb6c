/*
 * Supplies the definitions of the battle_npc_stage row class through JSON_ROW_DEFINE.
 */
#include "GameData/battle_npc_stageObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_npc_stage)
