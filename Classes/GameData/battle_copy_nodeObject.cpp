/*
 * Expands JSON_ROW_DEFINE for battle_copy_node, kept out of the header.
 */
#include "GameData/battle_copy_nodeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(battle_copy_node)
