#pragma once
#include "GameData/JsonObject.h"

// The row of "drop_chapter.json". Keys in declaration order.
#define drop_chapter_KEYS(I, T, K) I(drop_chapter, id) I(drop_chapter, type) I(drop_chapter, chapter)

JSON_ROW_CLASS_BEGIN(drop_chapter)
JSON_ROW_CLASS_END(drop_chapter)
