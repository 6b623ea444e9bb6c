/*
 * Supplies the definitions of the drop_chapter row class through JSON_ROW_DEFINE.
 */
#include "GameData/drop_chapterObject.h"

#include "engine/base/Dictionary.h"

JSON_ROW_DEFINE(drop_chapter)
