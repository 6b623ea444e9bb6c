#pragma once
#include "GameWorld.h"
#include "HandlerRegistry.h"

namespace gameserver {

// The kinds the server answers by the game's rules, from the store: each
// replaces the fixed answer of its kind (installFixedAnswers), which the
// kinds without rules keep.
void installGameRules(HandlerRegistry& handlers, GameWorld& world);

// The groups, each in its own file.
void installLoginRules(HandlerRegistry& handlers, GameWorld& world);      // actions 1, 2
void installLoadingQueries(HandlerRegistry& handlers, GameWorld& world);  // the loading road's queries, guide value
void installCardRules(HandlerRegistry& handlers, GameWorld& world);  // level, quality, skills, natures, inherit, sale
void installTeamRules(HandlerRegistry& handlers, GameWorld& world);  // team, unions, role skills, stamina, activity
void installItemRules(HandlerRegistry& handlers, GameWorld& world);  // equipment, items, chips

}  // namespace gameserver
