/*
 * Reads an action's own keys and its targets from the same text.
 */
#include "WarScene/BattlePushData.h"

#include "WarScene/BattlePushTargetData.h"
#include "WarScene/RecordList.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kTargets = "tar_l";
}

void BattlePushData::initWithJson(const std::string& text) {
    // Has to come before the log, which prints a field it fills.
    set_tar_list(battle_records::readWithList<BattlePushTargetData>(*this, text, kTargets));
    lumen::logDebug("battle push n_n %d", get_push_number());
}
