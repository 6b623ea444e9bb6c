/*
 * Expands JSON_ROW_DEFINE for equip, which gives equipObject its out-of-line definitions.
 */
#include "GameData/equipObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(equip)
