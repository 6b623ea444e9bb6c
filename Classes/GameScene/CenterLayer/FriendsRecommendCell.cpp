/*
 * Turns a click on the row's invite button into a friendship request to the player whose record
 * the row holds; a row without a record sends nothing.
 */
#include "GameScene/CenterLayer/FriendsRecommendCell.h"

#include "Logic/FriendsLogic.h"

FriendsRecommendCell::~FriendsRecommendCell() = default;

void FriendsRecommendCell::on_invite_click(lumen::Ref*, unsigned) {
    other_role_pObject* role = get_other_role_object();
    LM_GUARD(role != nullptr);
    FriendsLogic::share()->action_add_relation(role->get_id());
}

lumen::SEL_Control FriendsRecommendCell::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_invite_click", FriendsRecommendCell::on_invite_click);
    return nullptr;
}
