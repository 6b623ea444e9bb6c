#include "StandIns.h"

// Singletons of the stand-ins: created on first use, never destroyed.
SocketManager* SocketManager::getInstance() {
    static SocketManager* instance = new SocketManager();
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

global_config* global_config::shared() {
    static global_config* instance = new global_config();
    return instance;
}
