#pragma once
// The manager of actions: one send operation per action kind, register
// operations by reply key, and the dispatch of action replies (after their
// change set was applied to the player state by the endpoint).
#include <string>

#include "Protocol/ActionKinds.h"
#include "Protocol/RequestManager.h"

class ActionManage : public RequestManager {
public:
    static ActionManage* shareManager();
    // Releases the handler table and the endpoint and forgets them; the next
    // access builds both again (the endpoint with a new message number).
    static void clear();
    void init();

    void action_send_logic(BaseMsgObject* message) { send(message); }

    ACTION_KINDS(KIND_SEND_DECLARE)
    ACTION_KINDS(KIND_ACTION_REGISTER_DECLARE)

protected:
    ~ActionManage() override = default;

private:
    ActionManage();
};
