#include "PoCpp/battle_copy_chapter_log_pObject.h"

#include "GameData/BattleConfig.h"
#include "engine/base/Guard.h"
#include "engine/platform/Log.h"

void battle_copy_chapter_log_pObject::deriveRows() {
    set_config(BattleConfig::shareConfig()->loadChaterForId(get_chapter_id()));
}

void battle_copy_chapter_log_pObject::initWithJson(const std::string& text) {
    MemberRecord::initWithJson(text);
    // A chapter the table lacks (an outdated table) is reported; the record
    // is kept without its row.
    if (get_config() != nullptr) return;
    lumen::logDebug("config==NUL");
    LM_CHECK(get_config() != nullptr);
    lumen::logError("battle_copyObject查询错误");
}
