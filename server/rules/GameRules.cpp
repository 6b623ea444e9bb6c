/*
 * Registers the rule groups' handlers in one registry, giving each group the same world. The seed
 * goes to the login group alone, and the link to the stage and world boss groups. Handlers such as
 * the arena's keep a reference to the world, so it must outlive them.
 */
#include "server/rules/GameRules.h"

namespace gameserver {

void installGameRules(HandlerRegistry& handlers, GameWorld& world, const RoleSeed& seed, const StageLink& link) {
    installLoginRules(handlers, world, seed);
    installLoadingQueries(handlers, world);
    installCardRules(handlers, world);
    installTeamRules(handlers, world);
    installRoleRules(handlers, world);
    installItemRules(handlers, world);
    installEquipRules(handlers, world);
    installLaunchRules(handlers, world);
    installStageRules(handlers, world, link);
    installTaskRules(handlers, world);
    installSocialRules(handlers, world);
    installTowerRules(handlers, world);
    installInstanceRules(handlers, world);
    installRoadRules(handlers, world);
    installArenaRules(handlers, world);
    installSnatchRules(handlers, world);
    installWorldBossRules(handlers, world, link);
    installEventRules(handlers, world);
    installDrawRules(handlers, world);
}

}  // namespace gameserver
