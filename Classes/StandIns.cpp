/*
 * Hands out one shared instance per class, made by the first call. C++ runs the initializer of a
 * function-local static once, even when several threads arrive together.
 */
#include "StandIns.h"

// Singletons of the stand-ins: created on first use, never destroyed.
check_version_service* check_version_service::CreateNew() {
    // Despite the name, later calls return this same service.
    static check_version_service* instance = new check_version_service();
    return instance;
}

TaskLogic* TaskLogic::share() {
    static TaskLogic* instance = new TaskLogic();
    return instance;
}

IndianaLogic* IndianaLogic::share() {
    static IndianaLogic* instance = new IndianaLogic();
    return instance;
}

RoleLogic* RoleLogic::share() {
    static RoleLogic* instance = new RoleLogic();
    return instance;
}
