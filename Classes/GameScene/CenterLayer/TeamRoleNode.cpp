/*
 * Feeds the shared slot panel with the battle team's cards and the request that takes a card out,
 * and draws the captain's frame beside the slots. Drawing stores the captain's id, and a press on
 * the captain looks the card up again by that id. Slot presses go to the panel's own select and
 * remove steps, while the captain and edit buttons post notifications, so this node opens no
 * screen itself.
 */
#include "GameScene/CenterLayer/TeamRoleNode.h"

#include "Logic/CardLogic.h"

TeamRoleNode::~TeamRoleNode() = default;

lumen::Array* TeamRoleNode::slotCards() { return CardLogic::share()->get_team_list_for_role_team(); }

// The 0 asks for no team role; it is the in_team value by which the pickers list a card as free.
void TeamRoleNode::sendRemove(int cardId) { CardLogic::share()->action_switch_team_card_one_by_one(cardId, 0); }

void TeamRoleNode::drawExtraFrames() {
    // Reset before the early return: without it, a team that has lost its captain would still
    // answer captainCard() with the former one.
    captain_id_ = 0;
    if (team_captain_sprite_) team_captain_sprite_->clearChildren();
    card_pObject* captain = CardLogic::share()->get_team_list_for_captain();
    if (captain == nullptr) return;
    captain_id_ = captain->get_id();
    drawPortrait(team_captain_sprite_.get(), captain);
}

// Keeps an id instead of a pointer, so each call asks the card store afresh; 0 means no captain
// was drawn and skips the lookup.
card_pObject* TeamRoleNode::captainCard() const {
    return captain_id_ != 0 ? CoreData::shareCoreData()->get_card_by_id(captain_id_) : nullptr;
}

void TeamRoleNode::on_select_captian_click(lumen::Ref*, unsigned) {
    // With no captain the posted object is null, so observers of kSelectOne have to accept that.
    lumen::Engine::current()->notifications().post(kSelectOne, captainCard());
}

// Buttons count from 1 and slots from 0: button 3 selects slot 2, the one bound to frames_[2] and
// removes_[2].
void TeamRoleNode::on_select_team_1_click(lumen::Ref*, unsigned) { selectSlot(0); }
void TeamRoleNode::on_select_team_2_click(lumen::Ref*, unsigned) { selectSlot(1); }
void TeamRoleNode::on_select_team_3_click(lumen::Ref*, unsigned) { selectSlot(2); }
void TeamRoleNode::on_select_team_4_click(lumen::Ref*, unsigned) { selectSlot(3); }

void TeamRoleNode::on_edit_team_click(lumen::Ref*, unsigned) {
    lumen::Engine::current()->notifications().post(TEAM_EDIT_NOTIFICATION);
}

void TeamRoleNode::on_remove1_click(lumen::Ref*, unsigned) { removeSlot(0); }
void TeamRoleNode::on_remove2_click(lumen::Ref*, unsigned) { removeSlot(1); }
void TeamRoleNode::on_remove3_click(lumen::Ref*, unsigned) { removeSlot(2); }
void TeamRoleNode::on_remove4_click(lumen::Ref*, unsigned) { removeSlot(3); }

// A slot's frame and remove button must be bound under the same index, or a remove press would act
// on a different card than the one drawn above it.
bool TeamRoleNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("team_captain_sprite", lumen::Sprite, team_captain_sprite_);
    LAYOUT_MEMBER("team_1_sprite", lumen::Sprite, frames_[0]);
    LAYOUT_MEMBER("team_2_sprite", lumen::Sprite, frames_[1]);
    LAYOUT_MEMBER("team_3_sprite", lumen::Sprite, frames_[2]);
    LAYOUT_MEMBER("team_4_sprite", lumen::Sprite, frames_[3]);
    LAYOUT_MEMBER("team_2_btn", lumen::Button, team_2_btn_);
    LAYOUT_MEMBER("m_pRemoveBtn1", lumen::Button, removes_[0]);
    LAYOUT_MEMBER("m_pRemoveBtn2", lumen::Button, removes_[1]);
    LAYOUT_MEMBER("m_pRemoveBtn3", lumen::Button, removes_[2]);
    LAYOUT_MEMBER("m_pRemoveBtn4", lumen::Button, removes_[3]);
    return true;
}

// The strings must match the layout's spelling, which differs from the method names for removal:
// "on_remove_1_click" leads to on_remove1_click.
lumen::SEL_Control TeamRoleNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_captian_click", TeamRoleNode::on_select_captian_click);
    LAYOUT_HANDLER("on_select_team_1_click", TeamRoleNode::on_select_team_1_click);
    LAYOUT_HANDLER("on_select_team_2_click", TeamRoleNode::on_select_team_2_click);
    LAYOUT_HANDLER("on_select_team_3_click", TeamRoleNode::on_select_team_3_click);
    LAYOUT_HANDLER("on_select_team_4_click", TeamRoleNode::on_select_team_4_click);
    LAYOUT_HANDLER("on_edit_team_click", TeamRoleNode::on_edit_team_click);
    LAYOUT_HANDLER("on_remove_1_click", TeamRoleNode::on_remove1_click);
    LAYOUT_HANDLER("on_remove_2_click", TeamRoleNode::on_remove2_click);
    LAYOUT_HANDLER("on_remove_3_click", TeamRoleNode::on_remove3_click);
    LAYOUT_HANDLER("on_remove_4_click", TeamRoleNode::on_remove4_click);
    return nullptr;
}
