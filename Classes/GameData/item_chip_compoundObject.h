#pragma once
#include "GameData/JsonObject.h"
#include "GameData/card_typeObject.h"
#include "GameData/item_chipObject.h"
#include "engine/base/RefPtr.h"

// The row of "item_chip_compound.json". Keys in declaration order.
#define item_chip_compound_KEYS(I, T, K)  \
    I(item_chip_compound, item_chip_type) \
    I(item_chip_compound, id) I(item_chip_compound, need_chip_count) I(item_chip_compound, classify)

JSON_ROW_CLASS_BEGIN(item_chip_compound)
// Not read from the file: the recipe's chip row, the card kind it
// yields and how many of the chip the player holds.
virtual item_chipObject* get_config() const { return config_.get(); }
virtual void set_config(item_chipObject* config);
virtual card_typeObject* get_card_config() const { return card_config_.get(); }
virtual void set_card_config(card_typeObject* config);
virtual int get_item_chip_count() const { return item_chip_count_; }
virtual void set_item_chip_count(int count) { item_chip_count_ = count; }

// Ascending chip count held.
static bool sort_item_chip_count(lumen::Ref* a, lumen::Ref* b);

private:
lumen::RefPtr<item_chipObject> config_;
lumen::RefPtr<card_typeObject> card_config_;
int item_chip_count_ = 0;

public:
JSON_ROW_CLASS_END(item_chip_compound)
