#pragma once
// The parameter classes of the action kinds that follow the table; the
// login, road-to-victory and world-boss classes are written by hand.
#include "MsgObject/BaseMsgObject.h"
#include "Protocol/ActionKinds.h"
#include "Protocol/login_paramObject.h"
#include "Protocol/road_to_victory_paramObject.h"

ACTION_KINDS(KIND_PARAM_CLASS)
