/*
 * Turns a press on the row's gift button into a collect call to FriendsLogic, keyed by the friend
 * id of the record the row holds at that moment.
 */
#include "GameScene/CenterLayer/FriendsAcivityCell.h"

#include "Logic/FriendsLogic.h"

FriendsAcivityCell::~FriendsAcivityCell() = default;

void FriendsAcivityCell::on_acivity_click(lumen::Ref*, unsigned) {
    relation_friend_pObject* friend_ = get_other_role_object();
    LM_GUARD(friend_ != nullptr);
    FriendsLogic::share()->action_get_avicity(friend_->get_friend_id());
}

lumen::SEL_Control FriendsAcivityCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_acivity_click", FriendsAcivityCell::on_acivity_click);
    return nullptr;
}
