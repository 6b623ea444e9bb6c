#include "WarScene/BattleInitObject.h"

#include "GameData/BattleConfig.h"
#include "WarScene/BattleTypes.h"
#include "engine/base/Guard.h"
#include "engine/platform/Log.h"

namespace {
constexpr int kSharedNode = 1;
}

int BattleInitObject::nodeRowFor(int battle_type, int node_id) {
    switch (battle_type) {
        case E_BATTLE_TYPE_INDIANA:
        case E_BATTLE_TYPE_WORLD_BOSS:
        case E_BATTLE_TYPE_ARENA:
        case E_BATTLE_TYPE_ROAD_TO_VICTORY: return kSharedNode;
        default: return node_id;
    }
}

void BattleInitObject::init_json(const std::string& text) {
    lumen::logDebug("%s", text.c_str());
    MemberRecord::initWithJson(text);
    const int node = nodeRowFor(get_battle_type(), get_battle_node_id());
    battle_copy_nodeObject* row = BattleConfig::shareConfig()->loadNodeToID(node);
    set_bcn_config(row);
    // Without the row the scene keeps its laid-out background and stars.
    // Every instance node has its row; a tower floor (its number sent as
    // the node) has none, and its scene is the laid-out one.
    if (row != nullptr || get_battle_type() == E_BATTLE_TYPE_PASS_LEVEL) return;
    LM_CHECK(row != nullptr);
    lumen::logError("battle_node_id = %d   %s", node, "BattleInitObject::init_json -- config");
}
