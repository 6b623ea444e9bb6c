#pragma once
// The parameter classes of the query kinds that follow the table; the
// world-boss and road-to-victory classes are written by hand.
#include "MsgObject/BaseMsgObject.h"
#include "Protocol/QueryKinds.h"
#include "Protocol/road_to_victory_paramObject.h"
#include "Protocol/world_boss_paramObject.h"
#include "Protocol/world_boss_rank_paramObject.h"

QUERY_KINDS(KIND_PARAM_CLASS)
