// Redeeming a gift code: each code the store keeps gives its drop rows, as
// they stand, once to each account.
#include <string>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/event/EventRules.h"
#include "server/rules/event/GiftCodeFile.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

constexpr int kRedeem = kinds::action("active_gift_code");

// active_gift_code {"str": code}: {"drops": the rows given}.
Json::Value redeem(RoleEdit& edit, const Json::Value& params, int64_t now) {
    const auto code = RuleParams::text(params, "str");
    // The same byte limit as for the codes of the file, so a code that passed there is never too
    // long to be redeemed here.
    if (!code || code->empty() || code->size() > GiftCodeFile::kMaxCodeBytes) return RoleEdit::refuse(kRetParamError);
    const auto rows = edit.world().store().giftCodeDrops(*code);
    if (!rows) return RoleEdit::refuse(kRetNoSuchObject);
    RoleState& role = edit.state();
    // A copy of the codes this role has redeemed, each with its time as the value. A role without
    // such an object yet starts with an empty one.
    Json::Value redeemed = role.meta.value()[keys::meta::kGiftCodes];
    if (!redeemed.isObject()) redeemed = Json::Value(Json::objectValue);
    if (redeemed.isMember(*code)) return RoleEdit::refuse(kRetAwardTaken);

    std::vector<AwardApplier::Award> given;
    for (int id : *rows)
        if (const Json::Value* row = edit.tables().find("drop_object", "id", id))
            given.push_back(AwardApplier::ofRow(*row));
    Json::Value extra(Json::objectValue);
    // The code is marked as redeemed only after this succeeds: a role whose card bag is full is
    // refused and can send the same code again once there is room.
    if (const int refusal = giveRows(edit, given, extra); refusal != kRetOk) return RoleEdit::refuse(refusal);
    redeemed[*code] = static_cast<Json::Int64>(now);
    // The changed copy has to be set back as a whole; without this the next request would not find
    // the code and would give its rows again.
    role.meta.set(keys::meta::kGiftCodes, redeemed);
    return edit.commit(extra);
}

}  // namespace

void installGiftCodeRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kRedeem, [&world](RoleEdit& edit, const Json::Value& params) {
        return redeem(edit, params, world.now());
    });
}

}  // namespace gameserver
