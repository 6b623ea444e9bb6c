#pragma once
// The equipment logic: the reply to the equipment-details query. Nothing
// in the game builds it yet, so it hears nothing until something calls share().
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Ref.h"

class EquipLogic : public lumen::Ref {
public:
    // The one logic object, made (and its handler registered) on first use.
    static EquipLogic* share();
    // Releases the instance when there is one and forgets it.
    static void clear();
    void init();
    // Removes the instance from the query manager under the reply key, then drops its count.
    void release();

    void process_equip_list_in_array(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    EquipLogic() = default;
    ~EquipLogic() override = default;
};
