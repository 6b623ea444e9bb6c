// The daily gift between friends: a role gives each friend one gift a
// local day, which raises the giver's friendship points; the friend
// collects it on the day it was given, for activity.
#include <optional>

#include "server/base/ServerCodes.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

using Social = SocialSupport;
namespace friendship = keys::friendship;

constexpr int kGive = kinds::action("friend_give_activity");
constexpr int kCollect = kinds::action("friend_get_activity");

// What giving earns the giver, and what collecting gives.
constexpr int kGiverPoints = 5;
constexpr int kGiftActivity = 5;

// The time under `key` of the friend record; 0 for never.
int64_t timeOf(const Json::Value& record, const char* key) { return record[key].isInt64() ? record[key].asInt64() : 0; }

// friend_give_activity {"id": friend}.
Json::Value give(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto account = RuleParams::integer(params, "id");
    if (!account) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const int record = Social::friendRecord(role, *account);
    RoleState* other = record != 0 ? edit.other(*account) : nullptr;
    const int back = other != nullptr ? Social::friendRecord(*other, edit.account()) : 0;
    if (back == 0) return RoleEdit::refuse(kRetNoSuchObject);
    const int64_t last = timeOf(*role.friends.find(record), friendship::kLastGiveTo);
    if (last != 0 && Social::sameDay(last, now)) return RoleEdit::refuse(kRetDailyLimit);
    if (!RoleEdit::addBalance(role.role, keys::role::kRelationPoints, kGiverPoints))
        return RoleEdit::refuse(kRetConditions);
    (*role.friends.modify(record))[friendship::kLastGiveTo] = static_cast<Json::Int64>(now);
    (*other->friends.modify(back))[friendship::kLastGiveFrom] = static_cast<Json::Int64>(now);
    return edit.commit();
}

// friend_get_activity {"id": friend}: the gift the friend gave today.
Json::Value collect(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto account = RuleParams::integer(params, "id");
    if (!account) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const int record = Social::friendRecord(role, *account);
    if (record == 0) return RoleEdit::refuse(kRetNoSuchObject);
    const Json::Value& gift = *role.friends.find(record);
    const int64_t given = timeOf(gift, friendship::kLastGiveFrom);
    if (given == 0 || !Social::sameDay(given, now)) return RoleEdit::refuse(kRetNoSuchObject);
    const int64_t got = timeOf(gift, friendship::kLastGet);
    if (got != 0 && Social::sameDay(got, now)) return RoleEdit::refuse(kRetAwardTaken);
    // Activity may pass its cap, as a purchase lifts it; the cap bounds
    // only what comes back with time.
    if (!RoleEdit::addBalance(role.role, keys::role::kActivity, kGiftActivity)) return RoleEdit::refuse(kRetConditions);
    (*role.friends.modify(record))[friendship::kLastGet] = static_cast<Json::Int64>(now);
    return edit.commit();
}

}  // namespace

void installGiftRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kGive, [&world](RoleEdit& edit, const Json::Value& params) {
        return give(edit, params, world.now());
    });
    RoleEdit::addAction(handlers, world, kCollect, [&world](RoleEdit& edit, const Json::Value& params) {
        return collect(edit, params, world.now());
    });
}

}  // namespace gameserver
