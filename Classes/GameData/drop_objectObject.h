#pragma once
#include "GameData/JsonObject.h"

// The row of "drop_object.json". Keys in declaration order.
#define drop_object_KEYS(I, T, K)                                                                    \
    I(drop_object, object_count)                                                                     \
    I(drop_object, start_prob) I(drop_object, end_prob) I(drop_object, drop_type) I(drop_object, id) \
        I(drop_object, object_type) I(drop_object, drop_id)

JSON_ROW_CLASS_BEGIN(drop_object)
// Rows of a fixed kind with only a count (gold 1, diamonds 2, stone 3,
// role experience 4, card experience 5).
static drop_objectObject* createWithGold(int count);
static drop_objectObject* createWithDiamond(int count);
static drop_objectObject* createWithStone(int count);
static drop_objectObject* createWithRoleExp(int count);
static drop_objectObject* createWithCardExp(int count);
JSON_ROW_CLASS_END(drop_object)
