#pragma once
#include "GameData/equipObject.h"
#include "GameData/item_typeObject.h"
#include "LeastPopup.h"
#include "engine/base/RefPtr.h"

// The tip of an item or equipment kind, which the reward icons open over
// their owner. Its least form: it keeps the kind it is given and closes on
// its back button.
class ItemTip : public LeastPopup<ItemTip> {
public:
    LAYOUT_CREATE(ItemTip)

    // The kind shown.
    virtual item_typeObject* getItemObj() const { return item_.get(); }
    virtual void setItemObj(item_typeObject* row) { item_ = row; }
    virtual equipObject* getEquipObj() const { return equip_.get(); }
    virtual void setEquipObj(equipObject* row) { equip_ = row; }

    // Fill the tip; a null row leaves it unfilled.
    void initWithData(item_typeObject* row);
    void initWithEquipData(equipObject* row);

protected:
    ~ItemTip() override;

private:
    lumen::RefPtr<item_typeObject> item_;
    lumen::RefPtr<equipObject> equip_;
};
LAYOUT_LOADER(ItemTip)
LAYOUT_REGISTER(ItemTip, "ItemTip", "ItemTip", createCCBNodeAndAnmitionmanage)
