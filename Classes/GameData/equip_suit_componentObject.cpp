/*
 * Expands JSON_ROW_DEFINE for equip_suit_component, which ties a suit to its equipment kinds.
 */
#include "GameData/equip_suit_componentObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(equip_suit_component)
