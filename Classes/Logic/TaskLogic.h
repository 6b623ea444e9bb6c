#pragma once

// The task logic: only the task-list query that the in-game root sends, which asks nothing yet.
class TaskLogic {
public:
    // The one logic object, made on first use and never destroyed.
    static TaskLogic* share();
    void query_task_list() {}
};
