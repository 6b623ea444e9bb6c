#include "Logic/TaskLogic.h"

TaskLogic* TaskLogic::share() {
    static TaskLogic* instance = new TaskLogic();
    return instance;
}
