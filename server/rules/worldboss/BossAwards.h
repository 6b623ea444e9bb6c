#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <json/value.h>

#include "server/network/ConnectionState.h"
#include "server/rules/worldboss/BossFight.h"
#include "server/rules/worldboss/BossPage.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// The end of a fight: each member's award rows (BossFight::awardsOf), every
// drop row of each credited through the award applier in the member's own
// edit and the fight marked awarded on it. The caller saves the edits in
// one transaction (joined() with its own edit), then push() tells the
// members.
class BossAwards {
public:
    // `edits` holds the edits the action already has, by account; every
    // other member gets a new one.
    BossAwards(GameWorld& world, const BossFight& fight, std::map<int64_t, RoleEdit*> edits);

    // The members' edits, the one of `primary` (which commits them) left out.
    std::vector<RoleEdit*> joined(int64_t primary) const;
    // The edit of one member (the first, when the action has none itself).
    RoleEdit* edit(int64_t account) const;
    int64_t firstMember() const { return granted_.empty() ? 0 : granted_.front().account; }

    // After the save: the push {"boss_battle_award": {"awd_lst": ids}} with
    // the member's change set on every connection of every member; the
    // connection that asked gets it after its reply, without the change
    // set when its reply holds it (`answered`).
    void push(const BossPage& page, ConnectionState& asking, bool answered) const;

private:
    struct Granted {
        int64_t account;
        Json::Value ids;
        Json::Value changes;
    };

    std::vector<std::unique_ptr<RoleEdit>> made_;
    std::map<int64_t, RoleEdit*> edits_;
    std::vector<Granted> granted_;
};

}  // namespace gameserver
