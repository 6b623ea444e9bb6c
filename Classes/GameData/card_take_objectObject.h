/*
 * Declares the card_take_object row class from a list of seven keys, all passed to I.
 */
#pragma once
#include "GameData/JsonObject.h"

// The row of "card_take_object.json". Keys in declaration order.
#define card_take_object_KEYS(I, T, K)                                                             \
    I(card_take_object, count)                                                                     \
    I(card_take_object, start_prob) I(card_take_object, end_prob) I(card_take_object, take_target) \
        I(card_take_object, id) I(card_take_object, object_type) I(card_take_object, take_type)

// The table name itself ends in object, so the class is card_take_objectObject.
JSON_ROW_CLASS_BEGIN(card_take_object)
JSON_ROW_CLASS_END(card_take_object)
