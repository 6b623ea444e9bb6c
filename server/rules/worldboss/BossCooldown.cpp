/*
 * Keeps the attack cool-down as one buff record among the role's buffs. find() looks it up by
 * type; running(), start() and reset() work on what it returns. shown() makes copies for the
 * client and leaves the stored times alone.
 */
#include "server/rules/worldboss/BossCooldown.h"

#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"

namespace gameserver {

namespace buff = keys::roleBuff;

const Json::Value* BossCooldown::find(const RoleState& role) {
    for (const auto& [id, record] : role.buffs.records())
        if (record[buff::kType].asInt() == buff::kBossCooldown) return &record;
    return nullptr;
}

bool BossCooldown::running(const RoleState& role, int64_t now) {
    const Json::Value* cooldown = find(role);
    // The end second no longer counts: a cool-down started at 1000 runs at 1059 and is over at
    // 1060.
    return cooldown != nullptr && (*cooldown)[buff::kEnd].asInt64() > now;
}

Json::Value BossCooldown::start(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    const Json::Value* had = find(role);
    Json::Value cooldown(Json::objectValue);
    if (had != nullptr) {
        // An existing record, run out or not, is reused with its id, so repeated hits do not pile
        // up cool-down buffs.
        cooldown = *had;
    } else {
        cooldown[buff::kId] = edit.newId(keys::stored::kBuffs);
        cooldown[buff::kAccount] = static_cast<Json::Int64>(edit.account());
        cooldown[buff::kType] = buff::kBossCooldown;
        cooldown[buff::kValue] = 0;
    }
    cooldown[buff::kBegin] = static_cast<Json::Int64>(now);
    cooldown[buff::kEnd] = static_cast<Json::Int64>(now + kSeconds);
    if (had != nullptr)
        *role.buffs.modify(cooldown[buff::kId].asInt()) = cooldown;
    else
        role.buffs.add(cooldown);
    return cooldown;
}

int BossCooldown::reset(RoleEdit& edit, int64_t now) {
    RoleState& role = edit.state();
    // Checked before paying, so no diamonds are taken for a cool-down that is already over. It
    // also ensures that find() below is not null.
    if (!running(role, now)) return kRetConditions;
    if (!RoleEdit::addBalance(role.role, keys::role::kDiamonds, -kResetDiamonds)) return kRetDiamondShort;
    role.buffs.remove((*find(role))[buff::kId].asInt());
    return kRetOk;
}

Json::Value BossCooldown::shown(const RoleState& role, int64_t now) {
    Json::Value list(Json::arrayValue);
    for (const auto& [id, record] : role.buffs.records()) {
        Json::Value buffShown = record;
        if (record[buff::kType].asInt() == buff::kBossCooldown) {
            // Only cool-downs are filtered by time; other buffs are listed as stored. Started at
            // 1000 and shown at 1045, a cool-down reads 1045 to 1060, 15 seconds left.
            if (record[buff::kEnd].asInt64() <= now) continue;
            buffShown[buff::kBegin] = static_cast<Json::Int64>(now);
        }
        Json::Value element(Json::objectValue);
        element[keys::member::kBuff] = std::move(buffShown);
        list.append(std::move(element));
    }
    return list;
}

}  // namespace gameserver
