#pragma once
// The item use popup, over the item bag (which tags it for the newbie
// guide): how many items of one owned stack to use. It hears the use's
// reply itself while on the stage: a refusal shows the one-button alert
// with the code's text and keeps the popup; a success posts
// ITEMUSELAYER_PROCESS_USE_ITEM_SUCCESS with the popup, on which the bag
// shows what the items gave, and closes it.
#include "GameScene/CenterLayer/ItemCountPicker.h"
#include "PoCpp/item_pObject.h"

class ItemUseLayer : public ItemCountPicker<ItemUseLayer, item_pObject> {
public:
    static constexpr const char* kFile = "ItemUseLayer";

    LAYOUT_CREATE(ItemUseLayer)

    // The stack's item-type row: icon and name; false without one.
    bool showStack(item_pObject& stack);
    // Uses `count` items of the stack.
    void sendCount(item_pObject& stack, int count);

    void process_use_item(lumen::Ref* manager, lumen::Ref* result);

    void onEnter() override;
    void onExit() override;

protected:
    ~ItemUseLayer() override;
};
LAYOUT_LOADER(ItemUseLayer)
LAYOUT_REGISTER(ItemUseLayer, "ItemUseLayer", "ItemUseLayer", createCCBNodeAndAnmitionmanage)
