#pragma once
#include "MsgObject/BaseMsgObject.h"

// The road-to-victory requests by type: 1 the info query (55), 2 the reset
// action (52), 3 the award action (53), each without parameters. Any other
// type builds nothing.
class road_to_victory_paramObject : public BaseMsgObject {
public:
    static road_to_victory_paramObject* create(int type);
    void init(int type);

protected:
    ~road_to_victory_paramObject() override = default;
};
