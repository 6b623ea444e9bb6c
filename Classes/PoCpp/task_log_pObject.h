#pragma once
// The progress of one task chain. The task screens fill in the row of the next
// task, its name and description from the string table and its award rows;
// the record only carries them.
#include <string>

#include "GameData/taskObject.h"
#include "PoCpp/DictionaryRecord.h"
#include "engine/base/Array.h"

#define task_log_pObject_KEYS(I, T) \
    I("0", id) I("1", account_id) I("2", task_type) I("3", task_count) I("4", current_done_task_id) I("5", next_task_id)

class task_log_pObject : public DictionaryRecord {
    DICTIONARY_RECORD(task_log_pObject, task_log_pObject_KEYS)
    RECORD_ROW(taskObject, task_config)
    virtual std::string get_task_desc() const { return task_desc_; }
    virtual void set_task_desc(const std::string& text) { task_desc_ = text; }
    virtual std::string get_task_name() const { return task_name_; }
    virtual void set_task_name(const std::string& text) { task_name_ = text; }
    RECORD_ROW(lumen::Array, task_award_config)

private:
    std::string task_desc_;
    std::string task_name_;
};
