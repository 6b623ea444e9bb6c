/*
 * Expands JSON_ROW_DEFINE for small_game_type, which gives small_game_typeObject its out-of-line
 * definitions.
 */
#include "GameData/small_game_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(small_game_type)
