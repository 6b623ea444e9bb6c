#pragma once
// The level-up popup of one card: its level and four base stats now and at
// the next level, what the next level costs in card experience and gold
// against what the role owns, and the level the one-key level-up reaches.
// It sends a single level-up or a one-key level-up; the server decides and
// the popup redraws when the card's record comes back changed. It closes
// only through its back button, at once.
#include <string>

#include "LayoutPopup.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class card_pObject;
class TeamCard;

class CardUpgradeLayer : public LayoutPopup<CardUpgradeLayer> {
public:
    // Its layout file, read as the class of the same name.
    static constexpr const char* kFile = "CardUpgradeLayer";
    LAYOUT_CREATE(CardUpgradeLayer)

    // Takes the card's id and redraws; the card is looked up by it at every use.
    virtual void setCard(card_pObject* card);
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    virtual bool get_is_upgrade() const { return is_upgrade_; }
    virtual void set_is_upgrade(bool on) { is_upgrade_ = on; }
    bool get_is_quickly_upgrade() const { return is_quickly_upgrade_; }

    // Draws the card; a card no longer in the player's list leaves what is shown.
    void upload_value();

    void on_upgrade_level_click(lumen::Ref* sender, unsigned event);
    void on_quickly_levelUp_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    // The replies: a single level-up, and a one-key level-up that went through.
    void process_card_upgrade_level(lumen::Ref* sender, lumen::Ref* result);
    void process_card_quickly_upgrade_level(lumen::Ref* object);

    TeamCard* portrait() const { return portrait_; }

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardUpgradeLayer() override;

private:
    void onCardListChange(lumen::Ref* object);
    // "-" on the next level's labels and the two cost labels.
    void showTopLevel();

    int card_id_ = 0;
    bool is_upgrade_ = false;
    bool is_quickly_upgrade_ = false;
    TeamCard* portrait_ = nullptr;  // a child of card_bg_sprite_

    lumen::RefPtr<lumen::Sprite> card_bg_sprite_;
    lumen::RefPtr<lumen::Label> m_pExpCount_;
    lumen::RefPtr<lumen::Label> curr_lvl_ttf_;
    lumen::RefPtr<lumen::Label> next_lvl_ttf_;
    lumen::RefPtr<lumen::Label> curr_hp_ttf_;
    lumen::RefPtr<lumen::Label> next_hp_ttf_;
    lumen::RefPtr<lumen::Label> curr_att_ttf_;
    lumen::RefPtr<lumen::Label> next_att_ttf_;
    lumen::RefPtr<lumen::Label> curr_def_ttf_;
    lumen::RefPtr<lumen::Label> next_def_ttf_;
    lumen::RefPtr<lumen::Label> curr_speed_ttf_;
    lumen::RefPtr<lumen::Label> next_speed_ttf_;
    lumen::RefPtr<lumen::Label> cost_gold_ttf_;
    lumen::RefPtr<lumen::Label> cost_exp_ttf_;
    lumen::RefPtr<lumen::Label> m_pQuicklyLevelUpCount_;
    lumen::RefPtr<lumen::Button> one_key_btn_;
    lumen::RefPtr<lumen::Button> close_btn_;
};
LAYOUT_LOADER(CardUpgradeLayer)
LAYOUT_REGISTER(CardUpgradeLayer, "CardUpgradeLayer", "CardUpgradeLayer", createCCBNodeAndAnmitionmanage)
