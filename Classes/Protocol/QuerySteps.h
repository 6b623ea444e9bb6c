#pragma once
// The result steps of the query kinds. Those written by hand turn the
// reply's payload into player-data records and, for the player's own state,
// store or merge them into CoreData; they touch CoreData only for a reply
// whose "ret" is 0, so a refused query leaves the state as it was.
#include "MsgObject/BaseReusltData.h"
#include "Protocol/QueryKinds.h"

QUERY_KINDS(KIND_STEP_DECLARE)
