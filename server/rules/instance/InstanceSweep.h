#pragma once
#include <json/value.h>

#include "server/store/RoleEdit.h"

namespace gameserver {

// The sweep of an instance node (battle_ten_count {"id": node}): up to ten
// wins without a battle at a difficulty the role has won, as many as its
// stamina and the node's wins left today allow, each paid and counted like
// a fought win.
class InstanceSweep {
public:
    static constexpr int kMostWins = 10;

    // Answers {"ret": 0, the change set, "g": the stages' gold, "r_ex": the
    // role experience, "c_ex": the card experience, "drops": [drop_object
    // ids]}, or the refusal.
    static Json::Value sweep(RoleEdit& edit, const Json::Value& params);
};

}  // namespace gameserver
