/*
 * Registers the handlers of the events area and holds the award path that the mini games and gift
 * codes share: the bag check for the whole list, then the credit, then the reply rows.
 */
#include "server/rules/event/EventRules.h"

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

void installEventRules(HandlerRegistry& handlers, GameWorld& world) {
    installBlessingRules(handlers, world);
    installSmallGameRules(handlers, world);
    installGiftCodeRules(handlers, world);
}

int giveRows(RoleEdit& edit, const std::vector<AwardApplier::Award>& given, Json::Value& extra) {
    if (const int refusal = AwardApplier::bagRefusal(edit.state(), given); refusal != kRetOk) return refusal;
    std::vector<AwardApplier::Award> credited;
    AwardApplier::credit(edit, given, &credited);
    // Set even when nothing was credited, so the reply then carries an empty list.
    Json::Value& drops = extra[keys::reply::kDrops] = Json::Value(Json::arrayValue);
    for (const AwardApplier::Award& award : credited) drops.append(award.row);
    return kRetOk;
}

}  // namespace gameserver
