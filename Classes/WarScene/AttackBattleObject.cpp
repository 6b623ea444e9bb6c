#include "WarScene/AttackBattleObject.h"

#include "WarScene/RecordList.h"
#include "WarScene/WarTargetObject.h"

namespace {
constexpr const char* kAttacker = "ar";
}

void AttackBattleObject::initWithJson(const std::string& text) {
    ParsedSide parsed;
    const Json::Value* lists = readSide(text, kAttacker, parsed);
    // The player fields one team: only the first list counts.
    const Json::Value* first = lists != nullptr && !lists->empty() ? &(*lists)[0] : nullptr;
    set_battle_teams(battle_records::recordsOf<WarTargetObject>(first));
}
