#pragma once
// The record queue of the tutorial battle: every record of the tutorial's
// push file, queued in file order when it is created, oldest first, for the
// tutorial scene to play from the head (it removes what it plays). It hears
// no server pushes: its push receiver slot stays empty.
#include "Logic/Push/BattPushLogic.h"
#include "engine/base/Array.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class NewbieGUIBServer : public lumen::Ref {
public:
    // A JSON array of push envelopes {"action_type", "data"}.
    static constexpr const char* kPushFile = "newbiegui_battle_push.json";

    static NewbieGUIBServer* create();
    void init();

    // BattlePushData, BattleResultObject and BattleStageResultObject records.
    virtual lumen::Array* get_push_reuslt_list() const { return records_.get(); }
    virtual void set_push_reuslt_list(lumen::Array* list) { records_ = list; }
    virtual BattPushLogic* get_push_logic() const { return receiver_.get(); }
    virtual void set_push_logic(BattPushLogic* receiver) { receiver_ = receiver; }

    // Queues the records of the push file; a file that cannot be read, or
    // whose root is not an array, queues nothing.
    void process_push_logic_reuslt();

protected:
    ~NewbieGUIBServer() override = default;

private:
    lumen::RefPtr<lumen::Array> records_;
    lumen::RefPtr<BattPushLogic> receiver_;
};
