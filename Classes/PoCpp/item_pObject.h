#pragma once
// One stack of items the player owns, with its item-type row. Built from an
// empty text it stays empty: every value 0 and no row.
#include <string>

#include "GameData/item_typeObject.h"
#include "PoCpp/MemberRecord.h"

#define item_pObject_KEYS(I, T) I("0", id) I("1", account_id) I("2", item_type) I("3", item_count)

class item_pObject : public MemberRecord {
    MEMBER_RECORD(item_pObject, item_pObject_KEYS)
    RECORD_ROW(item_typeObject, item_config)
    void initWithJson(const std::string& text) override;

protected:
    void deriveRows() override;
};
