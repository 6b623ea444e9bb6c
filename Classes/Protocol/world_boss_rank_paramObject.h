#pragma once
#include "MsgObject/BaseMsgObject.h"

// The world-boss rankings by type: 1 the damage ranking (48), 2 the role's
// own rank (49), each with the event "id". Any other type builds nothing.
class world_boss_rank_paramObject : public BaseMsgObject {
public:
    static world_boss_rank_paramObject* create(int type, int id);
    void init(int type, int id);

protected:
    ~world_boss_rank_paramObject() override = default;
};
