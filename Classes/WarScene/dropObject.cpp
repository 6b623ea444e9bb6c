/*
 * Finds a drop's table row from the id it carries.
 */
#include "WarScene/dropObject.h"

#include "GameData/BattleConfig.h"

void dropObject::deriveRows() { setdrop_config(BattleConfig::shareConfig()->loadDropForId(getdrop_object_id())); }
