/*
 * Keeps a role's battle rows and its meta id in step: open() adds the row and then points the meta
 * at it, find() and modify() follow that id, and close() writes the result before setting the id
 * back to 0. open() does not look for a battle already running, so its caller asks find() first,
 * as the launch action does.
 */
#include "server/rules/launch/RunningBattle.h"

#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace battle = keys::battle;

const Json::Value* RunningBattle::find(const RoleState& role) {
    const int id = role.meta.get(keys::meta::kBattle);
    return id != 0 ? role.battles.find(id) : nullptr;
}

Json::Value* RunningBattle::modify(RoleState& role) {
    const int id = role.meta.get(keys::meta::kBattle);
    return id != 0 ? role.battles.modify(id) : nullptr;
}

int RunningBattle::open(RoleEdit& edit, int type, int64_t target, int stages) {
    RoleState& role = edit.state();
    const uint64_t seed = RoleRandom(role, edit.account(), RoleRandom::kBattleSeed).next();
    const int id = edit.newId(keys::stored::kBattles);
    role.battles.add(RoleRecords::record({{battle::kId, id},
                                          {battle::kAccount, static_cast<Json::Int64>(edit.account())},
                                          {battle::kType, type},
                                          {battle::kTarget, static_cast<Json::Int64>(target)},
                                          {battle::kSeed, static_cast<Json::UInt64>(seed)},
                                          {battle::kStages, stages},
                                          {battle::kNextStage, 1},
                                          {battle::kResult, battle::kRunning}}));
    // Set after the row is added, so the meta names a row that is there.
    role.meta.set(keys::meta::kBattle, id);
    return id;
}

bool RunningBattle::close(RoleState& role, int result) {
    Json::Value* row = modify(role);
    if (row == nullptr) return false;
    (*row)[battle::kResult] = result;
    // modify() reaches the row through this id, so it is cleared last; a second close() then
    // returns false.
    role.meta.set(keys::meta::kBattle, 0);
    return true;
}

uint64_t RunningBattle::seed(const Json::Value& row) {
    const Json::Value& seed = row[battle::kSeed];
    // A missing or negative seed reads as 0.
    return seed.isUInt64() ? seed.asUInt64() : 0;
}

}  // namespace gameserver
