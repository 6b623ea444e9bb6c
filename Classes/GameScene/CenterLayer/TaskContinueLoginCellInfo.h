#pragma once
#include "GameData/taskObject.h"
#include "PoCpp/RecordRow.h"
#include "engine/base/Ref.h"

// One row of the login-award page's list: a task of the chain `offset`
// steps after the chain's current task, and the requirement of that current
// task (the cumulative chain counts the rows after a wrap from it). The row
// keeps its task row, so the row outlives a reread of the task table.
class TaskContinueLoginCellInfo : public lumen::Ref {
public:
    static TaskContinueLoginCellInfo* create(int offset, taskObject* task, int current_req);

    virtual int get_offset() const { return offset_; }
    virtual void set_offset(int offset) { offset_ = offset; }
    virtual int get_current_req() const { return current_req_; }
    virtual void set_current_req(int req) { current_req_ = req; }
    RECORD_ROW(taskObject, task)

protected:
    ~TaskContinueLoginCellInfo() override = default;

private:
    int offset_ = 0;
    int current_req_ = 0;
};
