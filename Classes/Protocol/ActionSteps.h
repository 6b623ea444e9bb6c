#pragma once
// The result steps of the action kinds: each runs before the handlers of
// its reply. All but the battle launch's do nothing.
#include "MsgObject/BaseReusltData.h"
#include "Protocol/ActionKinds.h"

ACTION_KINDS(KIND_STEP_DECLARE)
