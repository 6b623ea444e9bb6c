#include "Logic/RoleLogic.h"

RoleLogic* RoleLogic::share() {
    static RoleLogic* instance = new RoleLogic();
    return instance;
}
