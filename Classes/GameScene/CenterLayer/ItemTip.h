#pragma once
#include "GameData/equipObject.h"
#include "GameData/item_typeObject.h"
#include "GameScene/CenterLayer/KindTip.h"
#include "engine/base/RefPtr.h"

// The tip of an item kind (name, icon, description and the chapters where
// it drops) or of an equipment kind (name, icon, description), opened over
// the bag and the reward icons. It asks the server nothing.
class ItemTip : public KindTip<ItemTip> {
public:
    LAYOUT_CREATE(ItemTip)

    // The kind shown.
    virtual item_typeObject* getItemObj() const { return item_.get(); }
    virtual void setItemObj(item_typeObject* row) { item_ = row; }
    virtual equipObject* getEquipObj() const { return equip_.get(); }
    virtual void setEquipObj(equipObject* row) { equip_ = row; }

    // Fill the tip; a null row leaves it unfilled. An equipment kind drops
    // nowhere that the tip tells: its chapter line stays as laid out.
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
