#pragma once
#include "server/network/HandlerRegistry.h"
#include "server/rules/login/RoleSeed.h"
#include "server/rules/stages/StageLink.h"
#include "server/store/GameWorld.h"

namespace gameserver {

// The kinds the server answers by the game's rules, from the store: each
// replaces the fixed answer of its kind (installFixedAnswers), which the
// kinds without rules keep. Every role created gets the records of `seed`;
// a battle's stages are paced and pushed through `link`.
void installGameRules(HandlerRegistry& handlers, GameWorld& world, const RoleSeed& seed = RoleSeed(),
                      const StageLink& link = StageLink());

// The groups, each in its own file.
void installLoginRules(HandlerRegistry& handlers, GameWorld& world, const RoleSeed& seed);  // login, role creation
void installLoadingQueries(HandlerRegistry& handlers, GameWorld& world);  // the loading road's queries, guide value
void installCardRules(HandlerRegistry& handlers, GameWorld& world);   // level, quality, skills, natures, inherit, sale
void installTeamRules(HandlerRegistry& handlers, GameWorld& world);   // team, captain, formation
void installRoleRules(HandlerRegistry& handlers, GameWorld& world);   // role skills, stamina, activity
void installItemRules(HandlerRegistry& handlers, GameWorld& world);   // items, chips
void installEquipRules(HandlerRegistry& handlers, GameWorld& world);  // wear, take off, strengthen, sell
// The battle launch.
void installLaunchRules(HandlerRegistry& handlers, GameWorld& world);
// The running battle's body, stages and union skill.
void installStageRules(HandlerRegistry& handlers, GameWorld& world, const StageLink& link);
// The task list, task awards, the count of awards waiting and the online award.
void installTaskRules(HandlerRegistry& handlers, GameWorld& world);
// Friends, their daily gifts and mail (server/rules/social).
void installSocialRules(HandlerRegistry& handlers, GameWorld& world);
// The pass-level tower's log, ranking, resets and sweep (server/rules/tower).
void installTowerRules(HandlerRegistry& handlers, GameWorld& world);
// The instances' chapter, section and node logs, star chests and sweeps
// (server/rules/instance).
void installInstanceRules(HandlerRegistry& handlers, GameWorld& world);
// The road to victory's run, its award and its daily reset
// (server/rules/road).
void installRoadRules(HandlerRegistry& handlers, GameWorld& world);
// The arena's standings, rivals, top ten and rank award (server/rules/arena).
void installArenaRules(HandlerRegistry& handlers, GameWorld& world);
// Treasure snatching's targets and enemies (server/rules/snatch).
void installSnatchRules(HandlerRegistry& handlers, GameWorld& world);
// The world boss's fights, their ranking, awards and cool-down; its pushes
// go through `link` (server/rules/worldboss).
void installWorldBossRules(HandlerRegistry& handlers, GameWorld& world, const StageLink& link);
// The blessing, the mini games' awards and gift codes (server/rules/event).
void installEventRules(HandlerRegistry& handlers, GameWorld& world);

// The card draws, paid and free (server/rules/draw).
void installDrawRules(HandlerRegistry& handlers, GameWorld& world);

}  // namespace gameserver
