#pragma once
// The quality-step popup of one card: the card now and as the card type of
// its next quality (previewed at the current type's max level), the
// material cards, items and gold the step costs against what the player
// owns, and the button that asks the server for the step. The server
// decides; the change set that comes back redraws the popup with the new
// card type. It closes only through its back button, at once.
#include <string>

#include "LayoutPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class card_pObject;
class card_typeObject;
class TeamCard;

class CardQualityLayer : public LayoutPopup<CardQualityLayer> {
public:
    // Its layout file, read as the class of the same name.
    static constexpr const char* kFile = "CardQualityLayer";
    // The item icons' frames, loaded when the popup is made and left cached.
    static constexpr const char* kItemSheet = "icon_item.plist";
    static constexpr int kCardSlots = 4;
    static constexpr int kItemSlots = 2;

    LAYOUT_CREATE(CardQualityLayer)
    bool init() override;

    // Takes the card's id and redraws; the card is looked up by it at every use.
    virtual void setCard(card_pObject* card);
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }

    // Draws the card; a card no longer in the player's list leaves what is shown.
    void upload_value();

    void on_upgrade_quality_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void process_upgrade_quality(lumen::Ref* sender, lumen::Ref* result);

    TeamCard* currentPortrait() const { return curr_portrait_; }
    TeamCard* nextPortrait() const { return next_portrait_; }

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardQualityLayer() override;

private:
    void onCardListChange(lumen::Ref* object);
    void showNextQuality(const card_typeObject& type, int level);
    void showMaterialCards(const card_typeObject& type);
    void showItems(const card_typeObject& type);

    int card_id_ = 0;
    TeamCard* curr_portrait_ = nullptr;  // a child of curr_quality_card_sprite_
    TeamCard* next_portrait_ = nullptr;  // a child of next_quality_card_sprite_

    lumen::RefPtr<lumen::Sprite> curr_quality_card_sprite_;
    lumen::RefPtr<lumen::Sprite> next_quality_card_sprite_;
    lumen::RefPtr<lumen::Sprite> cost_card_type_[kCardSlots];
    lumen::RefPtr<lumen::Sprite> cost_item_type_[kItemSlots];
    lumen::RefPtr<lumen::Label> m_pCurLv_;
    lumen::RefPtr<lumen::Label> m_pNeedLv_;
    lumen::RefPtr<lumen::Label> m_pNextLv_;
    lumen::RefPtr<lumen::Label> curr_hp_ttf_;
    lumen::RefPtr<lumen::Label> curr_att_ttf_;
    lumen::RefPtr<lumen::Label> curr_def_ttf_;
    lumen::RefPtr<lumen::Label> curr_speed_ttf_;
    lumen::RefPtr<lumen::Label> next_hp_ttf_;
    lumen::RefPtr<lumen::Label> next_att_ttf_;
    lumen::RefPtr<lumen::Label> next_def_ttf_;
    lumen::RefPtr<lumen::Label> next_speed_ttf_;
    lumen::RefPtr<lumen::Label> cost_item_count_ttf_[kItemSlots];
    lumen::RefPtr<lumen::Label> m_pCurItem_[kItemSlots];
    lumen::RefPtr<lumen::Label> m_pCostGold_;
    lumen::RefPtr<lumen::Button> quality_btn_;
    lumen::RefPtr<lumen::Button> close_btn_;
};
LAYOUT_LOADER(CardQualityLayer)
LAYOUT_REGISTER(CardQualityLayer, "CardQualityLayer", "CardQualityLayer", createCCBNodeAndAnmitionmanage)
