#pragma once
// The upgrade popup of one nature of a card, over the card's nature page:
// the nature's level and value now and at the next level, what the upgrade
// costs in card level, gold, stone and one item against what the player
// has, and the button that asks the server for the upgrade (the server
// decides; the popup checks nothing). It closes only through its back
// button, at once.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/HeldCard.h"
#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class card_pObject;
class card_natureObject;
class RewardItem;

class UpgradeNatureLayer : public LayoutNode<UpgradeNatureLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "UpgradeNatureLayer";
    // The feedback effect of an upgrade the server made.
    static constexpr int kUpgradeEffect = 5;

    LAYOUT_CREATE(UpgradeNatureLayer)

    // The card; null keeps the card it had.
    virtual void set_card_object(card_pObject* card) { card_.set(card); }
    virtual card_pObject* get_card_object() const { return card_.get(); }
    // The nature, 1 to 6.
    virtual int get_nature_index() const { return nature_index_; }
    virtual void set_nature_index(int index) { nature_index_ = index; }

    // A nature value in hundredths of a percent as the popup shows it: 1250 gives "12.50 %".
    static std::string percentText(int value);

    // Draws the nature of the card; nothing without a card.
    void upload_value();
    void upload_nature_for_index(int index);
    // The item icon of the last redraw; null before one, or without an item row.
    RewardItem* itemIcon() const { return item_icon_; }

    void on_upgrade_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void process_upgrade_card_nature(lumen::Ref* sender, lumen::Ref* result);
    void on_card_list_change_callback(lumen::Ref* object);

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~UpgradeNatureLayer() override;

private:
    void clearTexts();
    void showCosts(const card_pObject& card, const card_natureObject& row);
    void showItem(const card_natureObject& row);
    void removeItemIcon();

    HeldCard card_;
    int nature_index_ = 0;
    RewardItem* item_icon_ = nullptr;  // a child of the item node's parent

    lumen::RefPtr<lumen::Sprite> natrue_icon_sprite_;
    lumen::RefPtr<lumen::Sprite> natrue_icon_font_sprite_;
    lumen::RefPtr<lumen::Sprite> nature_p_sprite_;
    lumen::RefPtr<lumen::Label> nature_level_ttf_;
    lumen::RefPtr<lumen::Label> next_nature_level_ttf_;
    lumen::RefPtr<lumen::Label> natrue_value_ttf_;
    lumen::RefPtr<lumen::Label> next_natrue_value_ttf_;
    lumen::RefPtr<lumen::Label> req_gold_ttf_;
    lumen::RefPtr<lumen::Label> req_stone_ttf_;
    lumen::RefPtr<lumen::Label> req_level_ttf_;
    lumen::RefPtr<lumen::Label> m_pItemCount_;
    lumen::RefPtr<lumen::Label> m_pCurItemCount_;
    lumen::RefPtr<lumen::Node> m_pItemNode_;
    lumen::RefPtr<lumen::Button> close_btn_;
    lumen::RefPtr<lumen::Button> upgrade_btn_;
};
LAYOUT_LOADER(UpgradeNatureLayer)
LAYOUT_REGISTER(UpgradeNatureLayer, "UpgradeNatureLayer", "UpgradeNatureLayer", createCCBNodeAndAnmitionmanage)
