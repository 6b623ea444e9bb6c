#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/RoleEdit.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The world boss's attack cool-down: a buff of the role (type
// keys::roleBuff::kBossCooldown) that runs for a minute from each hit; ten
// diamonds end it early.
class BossCooldown {
public:
    static constexpr int kSeconds = 60;
    static constexpr int kResetDiamonds = 10;

    // Whether the role's cool-down runs at `now`.
    static bool running(const RoleState& role, int64_t now);
    // Starts the role's cool-down at `now`; the buff as it stands then.
    static Json::Value start(RoleEdit& edit, int64_t now);
    // Ends a running cool-down for the diamonds; the refusal's code
    // otherwise (the edit then holds nothing new).
    static int reset(RoleEdit& edit, int64_t now);
    // The role's buffs as the buff list shows them ({"game_role_buff": buff}
    // each): a cool-down running begins at `now`, so that its end less its
    // begin is what is left of it; one that ran out is left out.
    static Json::Value shown(const RoleState& role, int64_t now);

private:
    // The role's cool-down buff; null when it has none.
    static const Json::Value* find(const RoleState& role);
};

}  // namespace gameserver
