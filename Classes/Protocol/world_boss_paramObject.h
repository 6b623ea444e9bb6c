#pragma once
#include "MsgObject/BaseMsgObject.h"

// The world-boss queries by type: 1 the boss info (47, no parameters), 2
// the role count of an event (53, "id"). Any other type builds nothing.
class world_boss_paramObject : public BaseMsgObject {
public:
    static world_boss_paramObject* create(int type, int id = 0);
    void init(int type, int id = 0);

protected:
    ~world_boss_paramObject() override = default;
};
