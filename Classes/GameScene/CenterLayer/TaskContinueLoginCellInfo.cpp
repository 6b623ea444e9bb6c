/*
 * Builds a list row by passing the offset, task and current requirement through the row's setters.
 */
#include "GameScene/CenterLayer/TaskContinueLoginCellInfo.h"

TaskContinueLoginCellInfo* TaskContinueLoginCellInfo::create(int offset, taskObject* task, int current_req) {
    auto* info = lumen::make<TaskContinueLoginCellInfo>();
    info->set_offset(offset);
    info->set_task(task);
    info->set_current_req(current_req);
    return info;
}
