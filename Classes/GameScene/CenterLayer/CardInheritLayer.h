#pragma once
// The card inheritance page, opened from the home page's inheritance
// building: the player picks a receiving card and a giving card, sees the
// receiving card now and at the level the pooled experience reaches (never
// past its type's max level, as the server caps it), and the gold the
// giving card costs. The server performs the inheritance; the giving card
// then leaves the player's list.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

class TeamCard;

class CardInheritLayer : public LayoutNode<CardInheritLayer, lumen::Layer> {
public:
    static constexpr int kPickerZ = 4;

    LAYOUT_CREATE(CardInheritLayer)

    // The giving card's instance id (0: none).
    virtual int get_by_inherit_card_id() const { return by_inherit_card_id_; }
    virtual void set_by_inherit_card_id(int id) { by_inherit_card_id_ = id; }
    // The receiving card's instance id (0: none).
    virtual int get_inherit_card_id() const { return inherit_card_id_; }
    virtual void set_inherit_card_id(int id) { inherit_card_id_ = id; }

    // Redraws the page from the two ids; an id no longer in the player's list is no card.
    void upload_value();
    // The gold per unit of the giving card's halved experience, by its quality.
    static int get_card_inherit_quality_factor(int quality);

    void on_select_inherit_click(lumen::Ref* sender, unsigned event);
    void on_select_by_inherit_click(lumen::Ref* sender, unsigned event);
    void on_inherit_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);
    void process_inherit_card(lumen::Ref* sender, lumen::Ref* result);
    void on_select_inherit_callback(lumen::Ref* object);
    void on_select_by_inherit_callback(lumen::Ref* object);
    void on_card_list_change_callback(lumen::Ref* object);

    TeamCard* receiverPortrait() const { return inherit_portrait_; }
    TeamCard* giverPortrait() const { return by_inherit_portrait_; }

    void onEnter() override;
    void onExit() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardInheritLayer() override;

private:
    // The giving side; the giving card's accumulated experience (0 without one).
    int showGiver();

    int by_inherit_card_id_ = 0;
    int inherit_card_id_ = 0;
    TeamCard* by_inherit_portrait_ = nullptr;  // a child of by_inherit_sprite_
    TeamCard* inherit_portrait_ = nullptr;     // a child of inherit_sprite_
    int cost_ = 0;

    lumen::RefPtr<lumen::Sprite> by_inherit_sprite_;
    lumen::RefPtr<lumen::Sprite> inherit_sprite_;
    lumen::RefPtr<lumen::Label> curr_lvl_ttf_;
    lumen::RefPtr<lumen::Label> curr_hp_ttf_;
    lumen::RefPtr<lumen::Label> curr_att_ttf_;
    lumen::RefPtr<lumen::Label> curr_def_ttf_;
    lumen::RefPtr<lumen::Label> curr_speed_ttf_;
    lumen::RefPtr<lumen::Label> next_lvl_ttf_;
    lumen::RefPtr<lumen::Label> next_hp_ttf_;
    lumen::RefPtr<lumen::Label> next_att_ttf_;
    lumen::RefPtr<lumen::Label> next_def_ttf_;
    lumen::RefPtr<lumen::Label> next_speed_ttf_;
    lumen::RefPtr<lumen::Label> cost_gold_ttf_;
};
LAYOUT_LOADER(CardInheritLayer)
LAYOUT_REGISTER(CardInheritLayer, "CardInheritLayer", "CardInheritLayer", createCCBNodeAndAnmitionmanage)
