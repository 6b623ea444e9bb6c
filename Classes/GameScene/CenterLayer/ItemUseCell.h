#pragma once
// An item stack's row in the item bag: icon, name, description and count.
// Its use button is live only for items used on the role; its use and sell
// buttons ask the bag for the pickers, its tip button opens the item's tip
// over the game.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/item_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class ItemUseCell : public LayoutNode<ItemUseCell, lumen::Node> {
public:
    // The items used on the role itself; others cannot be used here.
    static constexpr int kUsedOnRole = 1;
    static constexpr int kTipZ = 4;

    LAYOUT_CREATE(ItemUseCell)

    virtual item_pObject* get_item_object() const { return item_.get(); }
    virtual void set_item_object(item_pObject* item) { item_ = item; }
    void setTipParent(lumen::Node* parent) { tip_parent_ = parent; }

    // Draws the stack; nothing without one or without its kind's row.
    void upload_value();

    void on_use_click(lumen::Ref* sender, unsigned event);
    void on_sell_item_click(lumen::Ref* sender, unsigned event);
    void on_view_tip_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~ItemUseCell() override;

private:
    lumen::RefPtr<item_pObject> item_;
    lumen::Node* tip_parent_ = nullptr;  // not used for the tip, which goes over the game
    lumen::RefPtr<lumen::Sprite> icon_sprite_;
    lumen::RefPtr<lumen::Label> item_name_ttf_;
    lumen::RefPtr<lumen::Label> item_count_ttf_;
    lumen::RefPtr<lumen::Label> item_detail_ttf_;
    lumen::RefPtr<lumen::Button> use_btn_;
};
LAYOUT_LOADER(ItemUseCell)
LAYOUT_REGISTER(ItemUseCell, "ItemUseCell", "ItemUseCell", createCCBNodeAndAnmitionmanage)
