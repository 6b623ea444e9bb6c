#pragma once
// The skill page of one card: its picture and its skills, the selected
// skill at its level and the next one with what the upgrade costs against
// what the player has, and the button that asks the server for the
// upgrade. The skills come from the server each time the page enters the
// stage and after every change of the player's cards; the upgrade's result
// shows through that change. One of the card's tabs with the hub, the
// nature page and the union page.
#include <array>
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameScene/CenterLayer/CardSkillMembers.h"
#include "GameScene/CenterLayer/E_ReturnLayer.h"
#include "GameScene/CenterLayer/HeldCard.h"
#include "GameScene/CenterLayer/ViewCard.h"
#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class card_pObject;
class card_skill_pObject;
class card_skill_typeObject;

class CardSkillLayer : public LayoutNode<CardSkillLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "CardSkillLayer";
    static constexpr int kSlots = 4;
    // The slots drawn from the list; the fourth stays hidden.
    static constexpr int kShownSlots = 3;
    // The feedback effect played on every change of the player's cards.
    static constexpr int kChangeEffect = 5;

    LAYOUT_CREATE(CardSkillLayer)

    // The card the page shows; null keeps the card it had.
    virtual void set_card_object(card_pObject* card) { card_.set(card); }
    virtual card_pObject* get_card_object() const { return card_.get(); }
    virtual int get_card_id() const { return card_.id(); }
    virtual void setReturnLayer(int layer) { return_layer_ = layer; }
    virtual int getReturnLayer() const { return return_layer_; }
    // The card's skills in the order of the server's reply; null until the
    // first reply (and after a reply that carried none).
    virtual lumen::Array* get_skill_list() const { return skill_list_.get(); }
    virtual void set_skill_list(lumen::Array* list) { skill_list_ = list; }
    virtual int get_select_index() const { return select_index_; }
    virtual void set_select_index(int index) { select_index_ = index; }

    // Draws the picture and the slots; nothing without a skill list.
    void upload_value();
    // Selects skill `index` of the list and draws it with its next level and
    // the upgrade's costs; nothing without a list or past its end.
    void upload_value_select_skill(int index);

    void on_skill_1_click(lumen::Ref* sender, unsigned event);
    void on_skill_2_click(lumen::Ref* sender, unsigned event);
    void on_skill_3_click(lumen::Ref* sender, unsigned event);
    void on_skill_4_click(lumen::Ref* sender, unsigned event);
    void on_upgared_skill_click(lumen::Ref* sender, unsigned event);
    void on_nature_click(lumen::Ref* sender, unsigned event);
    void on_equip_click(lumen::Ref* sender, unsigned event);
    void on_union_click(lumen::Ref* sender, unsigned event);
    void on_skill_click(lumen::Ref* sender, unsigned event);
    void on_back_click(lumen::Ref* sender, unsigned event);

    void process_role_card_skill(lumen::Ref* sender, lumen::Ref* result);
    void process_upgrade_card_skill(lumen::Ref* sender, lumen::Ref* result);
    void on_card_list_change_callback(lumen::Ref* object);

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~CardSkillLayer() override;

private:
    using Slot = CardSkillMembers::Slot;
    using Panel = CardSkillMembers::Panel;
    card_skill_pObject* skillAt(int index) const;
    void drawSlot(Slot& slot, card_skill_pObject* skill);
    // The row's level on the panel; without a row the texts empty and the
    // icon hidden, or "-" when `dash` is set.
    void drawPanel(Panel& panel, card_skill_typeObject* row, bool dash);
    void drawCosts(card_skill_typeObject* row, bool hasNext);
    void sendSkillQuery();

    HeldCard card_;
    lumen::RefPtr<lumen::Array> skill_list_;
    int select_index_ = 0;
    int return_layer_ = E_RETURN_CARD_LIST;

    lumen::RefPtr<ViewCard> view_card_;
    CardSkillMembers members_;
    lumen::RefPtr<lumen::Button> m_pSkillLevelBtn_;
};
LAYOUT_LOADER(CardSkillLayer)
LAYOUT_REGISTER(CardSkillLayer, "CardSkillLayer", "CardSkillLayer", createCCBNodeAndAnmitionmanage)
