#pragma once
// One card of a friend's team on the friend's team popup: the portrait, the
// card's name, its place in the friend's team (captain, member or guard),
// its level, command cost, fight power and totals. Its switch button turns
// the row between the numbers and the skill view; its other two buttons
// only post, with the row as the object.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

class TeamCard;

class FriendsInfoCell : public LayoutNode<FriendsInfoCell, lumen::Node> {
public:
    static constexpr const char* kFile = "FriendsInfoCell";
    static constexpr float kPortraitScale = 0.4f;
    // The card's in_team values.
    static constexpr int kMember = 1;
    static constexpr int kCaptain = 2;
    static constexpr int kGuard = 3;
    static constexpr const char* kGuardFrame = "ui_duiwu_shouhuteam.png";
    // The two views of the row.
    static constexpr const char* kSkillView = "skill";
    static constexpr const char* kInfoView = "info";

    LAYOUT_CREATE(FriendsInfoCell)

    virtual card_pObject* get_card_type_object() const { return card_.get(); }
    virtual void set_card_type_object(card_pObject* card) { card_ = card; }

    // Draws the row's card; nothing without one. A card whose type has no
    // row shows no name and no command cost.
    void upload_value();
    TeamCard* portrait() const { return portrait_; }

    void on_select_view_skill_or_data(lumen::Ref* sender, unsigned event);
    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_card_click(lumen::Ref* sender, unsigned event);

    void onEnter() override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~FriendsInfoCell() override;

private:
    void showTeamMark(int inTeam);

    lumen::RefPtr<card_pObject> card_;
    bool skill_shown_ = false;      // the next press shows the numbers again
    TeamCard* portrait_ = nullptr;  // a child of "card_sprite"
    lumen::RefPtr<lumen::Sprite> card_sprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Sprite> state_sprite_;
    lumen::RefPtr<lumen::Sprite> m_pCaptain_;
    lumen::RefPtr<lumen::Label> ts_ttf_;
    lumen::RefPtr<lumen::Label> zdl_ttf_;
    lumen::RefPtr<lumen::Label> hp_ttf_;
    lumen::RefPtr<lumen::Label> act_ttf_;
    lumen::RefPtr<lumen::Label> def_ttf_;
    lumen::RefPtr<lumen::Label> spd_ttf_;
    lumen::RefPtr<lumen::Label> m_pLevel_;
    lumen::RefPtr<lumen::Sprite> skill_sprite_[4];
};
LAYOUT_LOADER(FriendsInfoCell)
LAYOUT_REGISTER(FriendsInfoCell, "FriendsInfoCell", "FriendsInfoCell", createCCBNodeAndAnmitionmanage)
