/*
 * Reads a result's own keys and its drops from one text.
 */
#include "WarScene/BattleResultObject.h"

#include "WarScene/RecordList.h"
#include "WarScene/dropObject.h"
#include "engine/platform/Log.h"

namespace {
constexpr const char* kDrops = "d_o_l";
}

// The node id stays 0 until set_battle_node_id is called.
void BattleResultObject::initWithJson(const std::string& text) {
    set_battle_result_d_o_l(battle_records::readWithList<dropObject>(*this, text, kDrops));
    lumen::logDebug("battle result n_n %d", get_push_number());
}
