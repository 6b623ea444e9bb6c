/*
 * Expands JSON_ROW_DEFINE for item_chip, which gives item_chipObject its out-of-line definitions.
 */
#include "GameData/item_chipObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(item_chip)
