#pragma once
// Putting a role's tower climb where a test needs it, straight in the store.
#include <cstdint>

#include "server/RulesServerThread.h"
#include "server/rules/tower/TowerLog.h"
#include "server/store/RecordKeys.h"

namespace towertesting {

// The last and the highest floor passed, the highest first reached at
// `since`.
inline RulesServerThread::Change tower(int last, int highest, int64_t since = 0) {
    return [=](gameserver::RoleEdit& edit) {
        gameserver::Record& meta = edit.state().meta;
        gameserver::TowerLog::set(meta, gameserver::keys::towerLog::kLastPassed, last);
        gameserver::TowerLog::set(meta, gameserver::keys::towerLog::kMaxPassed, highest);
        meta.set(gameserver::keys::meta::kTowerMaxSince, static_cast<Json::Int64>(since));
    };
}

}  // namespace towertesting
