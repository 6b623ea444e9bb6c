/*
 * Expands JSON_ROW_DEFINE for npc_card_type, which gives npc_card_typeObject its out-of-line
 * definitions.
 */
#include "GameData/npc_card_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(npc_card_type)
