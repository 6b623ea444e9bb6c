/*
 * Shows what a level-up changed, as pairs of numbers from before and after. The role record is
 * taken to hold the new level already when the panel enters, so the labels named next get the
 * present values, while the curr ones are worked back from them or read from the row of the level
 * below. The end of a touch announces the closing and removes the panel.
 */
#include "WarScene/BattleEndUpgrade.h"

#include "GameData/CoreData.h"
#include "GameData/LoadConfig.h"
#include "NotificationNames.h"
#include "PoCpp/role_pObject.h"
#include "Util/NodexUtil.h"
#include "engine/core/Engine.h"

namespace {

void setNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

}  // namespace

BattleEndUpgrade::~BattleEndUpgrade() = default;

void BattleEndUpgrade::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

void BattleEndUpgrade::upload_value() {
    const role_pObject* role = CoreData::shareCoreData()->get_my_role_info();
    role_expObject* row = role != nullptr ? role->get_exp_config() : nullptr;
    // Without the role or its level row, the labels stay as laid out.
    if (row == nullptr) return;
    setNumber(next_hp_.get(), role->get_stamina());
    setNumber(next_activity_.get(), role->get_activity());
    setNumber(next_card_.get(), row->getrole_exp_add_max_card_count());
    setNumber(next_ts_.get(), row->getrole_exp_command());
    setNumber(next_friends_.get(), row->getrole_exp_add_max_friend_count());
    role_expObject* before = LoadConfig::loadRoleExpForLevel(role->get_level() - 1);
    // With no row for the level below, the new values are already in place and the old ones stay
    // as laid out.
    if (before == nullptr) return;
    // For stamina and activity the row holds the gain, so the old value is a difference: 120 now
    // with a gain of 20 gives 100. The other three are totals, read whole from the lower level's
    // row.
    setNumber(curr_hp_.get(), role->get_stamina() - row->getrole_exp_add_stamina());
    setNumber(curr_activity_.get(), role->get_activity() - row->getrole_exp_add_activity());
    setNumber(curr_card_.get(), before->getrole_exp_add_max_card_count());
    setNumber(curr_ts_.get(), before->getrole_exp_command());
    setNumber(curr_friends_.get(), before->getrole_exp_add_max_friend_count());
}

void BattleEndUpgrade::onTouchEnded(lumen::Touch*) {
    // Kept until the notification's observers are done with it.
    lumen::RefPtr<BattleEndUpgrade> self(this);
    // Posted before the detach, so observers are told while the panel has not yet removed itself.
    lumen::Engine::current()->notifications().post(battle_levelup_close, nullptr);
    detach(true);
}

bool BattleEndUpgrade::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("curr_hp_ttf", lumen::Label, curr_hp_);
    LAYOUT_MEMBER("next_hp_ttf", lumen::Label, next_hp_);
    LAYOUT_MEMBER("curr_acvitity_ttf", lumen::Label, curr_activity_);
    LAYOUT_MEMBER("next_acvitity_ttf", lumen::Label, next_activity_);
    LAYOUT_MEMBER("curr_card_ttf", lumen::Label, curr_card_);
    LAYOUT_MEMBER("next_card_ttf", lumen::Label, next_card_);
    LAYOUT_MEMBER("curr_ts_ttf", lumen::Label, curr_ts_);
    LAYOUT_MEMBER("next_ts_ttf", lumen::Label, next_ts_);
    LAYOUT_MEMBER("curr_friends_ttf", lumen::Label, curr_friends_);
    LAYOUT_MEMBER("next_friends_ttf", lumen::Label, next_friends_);
    LAYOUT_MEMBER("scroll_node", lumen::Node, scroll_node_);
    return true;
}
