#pragma once
// One friend on the invited-friend popup: the player's name, the
// friendship value and the captain card (portrait, name, level, fight
// value). Its button picks the friend: it posts the friend's account id.
#include <string>

#include "LayoutNode.h"
#include "PoCpp/other_role_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class TeamCard;

class InvideInTeamCell : public LayoutNode<InvideInTeamCell, lumen::Node> {
public:
    static constexpr const char* kFile = "InvideInTeamCell";
    static constexpr float kPortraitScale = 0.4f;

    LAYOUT_CREATE(InvideInTeamCell)

    virtual other_role_pObject* get_role_object() const { return role_.get(); }
    virtual void set_role_object(other_role_pObject* role) { role_ = role; }
    // The account id the row's button posts (the friend shown).
    virtual int get_captian_card_type() const { return captian_card_type_; }
    virtual void set_captian_card_type(int account) { captian_card_type_ = account; }

    // Draws the friend and its last captain card; nothing without a friend.
    // With no captain card the card's portrait and labels stay as they were.
    void upload_value();
    TeamCard* portrait() const { return portrait_; }

    void on_invide_in_team_click(lumen::Ref* sender, unsigned event);

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~InvideInTeamCell() override;

private:
    lumen::RefPtr<other_role_pObject> role_;
    int captian_card_type_ = 0;
    TeamCard* portrait_ = nullptr;  // a child of "card_node"
    lumen::RefPtr<lumen::Node> card_node_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> card_name_ttf_;
    lumen::RefPtr<lumen::Label> friends_value_ttf_;
    lumen::RefPtr<lumen::Label> fight_value_ttf_;
    lumen::RefPtr<lumen::Label> card_lvl_ttf_;
};
LAYOUT_LOADER(InvideInTeamCell)
LAYOUT_REGISTER(InvideInTeamCell, "InvideInTeamCell", "InvideInTeamCell", createCCBNodeAndAnmitionmanage)
