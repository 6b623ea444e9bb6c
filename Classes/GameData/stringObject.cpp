/*
 * Expands JSON_ROW_DEFINE for string, which gives stringObject its out-of-line definitions.
 */
#include "GameData/stringObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(string)
