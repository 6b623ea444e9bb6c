#pragma once
#include <functional>
#include <string>

#include "server/network/ConnectionState.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// Making a new role: what every role starts with (its level-1 values and
// limits, the starting card `cardType` as its captain, the starting items
// and role skills), then `extra` (a seed's records), saved in one
// transaction under `name`. The caller has checked the name and the card.
class NewRole {
public:
    // The "ret" of the save: kRetOk, or the store's refusal (nothing saved).
    static int make(GameWorld& world, const ConnectionState& connection, const std::string& name, int cardType,
                    const std::function<void(RoleEdit&)>& extra);
};

}  // namespace gameserver
