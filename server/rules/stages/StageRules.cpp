// The stages of a running battle: the battle body (query 16), the start of
// the next stage (action 103) and the union skill (action 101).
#include <memory>

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/stages/BattleStages.h"

namespace gameserver {

namespace {
constexpr int kInfo = kinds::query("battle_info");
constexpr int kStart = kinds::action("battle_start");
constexpr int kUnionSkill = kinds::action("battle_launch_skill");
}  // namespace

void installStageRules(HandlerRegistry& handlers, GameWorld& world, const StageLink& link) {
    // One object serves all three handlers, since the streams and their generations must be
    // shared. Each lambda holds a share, so it lives as long as any of them stays registered.
    auto stages = std::make_shared<BattleStages>(world, link);
    handlers.add(kQuery, kInfo, [&world, stages](const Json::Value& params, ConnectionState& connection) {
        // Account 0 stands for a connection without a login. The query reads the role directly and
        // opens no edit, as it changes nothing.
        const RoleState* role = connection.accountId() != 0 ? world.role(connection.accountId()) : nullptr;
        if (role == nullptr) return RoleEdit::refuse(kRetNoAccount);
        return stages->info(*role, params);
    });
    // Registered by hand because start also needs the connection, to queue pushes and to know whom
    // it streams to; the addAction callback below gets only the edit and the parameters.
    handlers.add(kAction, kStart, [&world, stages](const Json::Value& params, ConnectionState& connection) {
        RoleEdit edit(world, connection);
        if (!edit.ok()) return RoleEdit::refuse(kRetNoAccount);
        return stages->start(edit, params, connection);
    });
    RoleEdit::addAction(handlers, world, kUnionSkill, [stages](RoleEdit& edit, const Json::Value& params) {
        return stages->unionSkill(edit, params);
    });
}

}  // namespace gameserver
