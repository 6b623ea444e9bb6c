/*
 * Supplies the shared slot panel with what is particular to the guards: where their cards come
 * from, how a removal is sent, and which layout names belong to which slot. The layout counts the
 * slots from 1 and the code from 0, and each button handler only passes its slot index on to the
 * panel's selectSlot or removeSlot.
 */
#include "GameScene/CenterLayer/TeamGuardNode.h"

#include "Logic/CardLogic.h"

TeamGuardNode::~TeamGuardNode() = default;

// Nothing is kept here; the guards are asked of the card logic at each call.
lumen::Array* TeamGuardNode::slotCards() { return CardLogic::share()->get_team_list_for_guard_team(); }

// A removal goes out through the card logic's one-by-one switch, with 0 as the second argument.
void TeamGuardNode::sendRemove(int cardId) {
    CardLogic::share()->action_switch_team_card_one_by_one_for_guard(cardId, 0);
}

// The button numbered 3 in the layout selects slot index 2, and so on for the others.
void TeamGuardNode::on_select_team_1_click(lumen::Ref*, unsigned) { selectSlot(0); }
void TeamGuardNode::on_select_team_2_click(lumen::Ref*, unsigned) { selectSlot(1); }
void TeamGuardNode::on_select_team_3_click(lumen::Ref*, unsigned) { selectSlot(2); }
void TeamGuardNode::on_select_team_4_click(lumen::Ref*, unsigned) { selectSlot(3); }
void TeamGuardNode::on_select_team_5_click(lumen::Ref*, unsigned) { selectSlot(4); }

// The index passed must be the one under which assignMember stored the same button in removes_.
void TeamGuardNode::on_remove1_click(lumen::Ref*, unsigned) { removeSlot(0); }
void TeamGuardNode::on_remove2_click(lumen::Ref*, unsigned) { removeSlot(1); }
void TeamGuardNode::on_remove3_click(lumen::Ref*, unsigned) { removeSlot(2); }
void TeamGuardNode::on_remove4_click(lumen::Ref*, unsigned) { removeSlot(3); }
void TeamGuardNode::on_remove5_click(lumen::Ref*, unsigned) { removeSlot(4); }

// Frame n and remove button n both land at index n - 1, the index their handlers pass; a slot
// renumbered here has to be renumbered in the handlers too.
bool TeamGuardNode::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("team_1_sprite", lumen::Sprite, frames_[0]);
    LAYOUT_MEMBER("team_2_sprite", lumen::Sprite, frames_[1]);
    LAYOUT_MEMBER("team_3_sprite", lumen::Sprite, frames_[2]);
    LAYOUT_MEMBER("team_4_sprite", lumen::Sprite, frames_[3]);
    LAYOUT_MEMBER("team_5_sprite", lumen::Sprite, frames_[4]);
    LAYOUT_MEMBER("team_2_btn", lumen::Button, team_2_btn_);
    LAYOUT_MEMBER("m_pRemoveBtn1", lumen::Button, removes_[0]);
    LAYOUT_MEMBER("m_pRemoveBtn2", lumen::Button, removes_[1]);
    LAYOUT_MEMBER("m_pRemoveBtn3", lumen::Button, removes_[2]);
    LAYOUT_MEMBER("m_pRemoveBtn4", lumen::Button, removes_[3]);
    LAYOUT_MEMBER("m_pRemoveBtn5", lumen::Button, removes_[4]);
    return true;
}

lumen::SEL_Control TeamGuardNode::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_team_1_click", TeamGuardNode::on_select_team_1_click);
    LAYOUT_HANDLER("on_select_team_2_click", TeamGuardNode::on_select_team_2_click);
    LAYOUT_HANDLER("on_select_team_3_click", TeamGuardNode::on_select_team_3_click);
    LAYOUT_HANDLER("on_select_team_4_click", TeamGuardNode::on_select_team_4_click);
    LAYOUT_HANDLER("on_select_team_5_click", TeamGuardNode::on_select_team_5_click);
    // The layout's names have an underscore before the number where the methods have none; the
    // string has to match the layout, not the method.
    LAYOUT_HANDLER("on_remove_1_click", TeamGuardNode::on_remove1_click);
    LAYOUT_HANDLER("on_remove_2_click", TeamGuardNode::on_remove2_click);
    LAYOUT_HANDLER("on_remove_3_click", TeamGuardNode::on_remove3_click);
    LAYOUT_HANDLER("on_remove_4_click", TeamGuardNode::on_remove4_click);
    LAYOUT_HANDLER("on_remove_5_click", TeamGuardNode::on_remove5_click);
    return nullptr;
}
