#pragma once
#include <cstdint>
#include <functional>
#include <map>

#include <json/value.h>

#include "server/network/ConnectionState.h"
#include "server/rules/stages/StageLink.h"
#include "server/store/GameWorld.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

// The stages of the role's running battle: the battle body (query 16), the
// start of the next stage (action 103) and the union skill (action 101).
//
// A stage is decided whole when it starts, and again from a union skill on;
// its actions, the push that ends it and, when it ends the battle, the
// rewards and the result are saved before the 103 reply. The actions then
// go out one at a time on the pacer's clock, each once the one before has
// played, and every push sent is counted in the battle row, so a server
// started again on the same store sends the rest of the stage to the next
// 103. The battle stops running once its result has been sent.
class BattleStages {
public:
    BattleStages(GameWorld& world, StageLink link) : world_(world), link_(std::move(link)) {}

    Json::Value info(const RoleState& role, const Json::Value& params) const;
    Json::Value start(RoleEdit& edit, const Json::Value& params, ConnectionState& connection);
    Json::Value unionSkill(RoleEdit& edit, const Json::Value& params);

private:
    // The running battle's stream on a connection; `generation` tells a
    // stream taken over by a later 103 from the one that goes on.
    struct Stream {
        uint64_t connection = 0;
        uint64_t generation = 0;
    };

    // Decides the running stage of `row` from its saved start and union
    // skills, keeping the `kSent` actions already sent, and writes its
    // actions and the push that ends it; a stage that ends the battle
    // credits its rewards in `edit`. False when a union skill asked for is
    // not taken in.
    static bool decide(RoleEdit& edit, Json::Value& row, int unionsWanted);
    // Sends the next push of the stage of `row` with `send` and counts it:
    // an action (`seconds`: how long it plays), or the stage's end, which
    // moves the row to the next stage or closes the battle. Gone: `send`
    // failed and nothing changed.
    enum class Sent { Played, Over, Gone };
    using Send = std::function<bool(int kind, const Json::Value& data)>;
    static Sent sendNext(RoleState& role, Json::Value& row, const Send& send, double& seconds);
    // The timer's turn: the next push of the account's stream.
    void due(int64_t account, uint64_t generation);

    GameWorld& world_;
    StageLink link_;
    std::map<int64_t, Stream> streams_;
    uint64_t generations_ = 0;
};

}  // namespace gameserver
