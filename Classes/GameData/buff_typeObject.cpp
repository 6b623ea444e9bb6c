/*
 * Expands JSON_ROW_DEFINE for buff_type, as for classes with a table.
 */
#include "GameData/buff_typeObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(buff_type)
