/*
 * Expands JSON_ROW_DEFINE for item_type, which gives item_typeObject its out-of-line definitions.
 */
#include "GameData/item_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(item_type)
