#pragma once
#include "Protocol/BaseLogic.h"

// The endpoint of actions. A reply's change set is applied to the player
// state before the reply is dispatched, whatever its "ret".
class ActionLogic : public BaseLogic {
public:
    static ActionLogic* create() { return lumen::make<ActionLogic>(); }
    int Process(const char* text) override;

protected:
    ~ActionLogic() override = default;
};
