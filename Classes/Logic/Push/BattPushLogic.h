#pragma once
// A receiver of the server's pushes. While it lives it is on the socket
// manager's push list; each push it receives has its change set applied to
// the player state, then goes to the receiver's target. A receiver whose
// target is unset or freed does neither.
#include "Util/SInvocation.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BattPushLogic : public lumen::Ref {
public:
    static BattPushLogic* create();
    void init();

    // The target called with (this receiver, PushData); a second call
    // reports the broken contract and replaces the target.
    virtual void addTargetWithActionFor(lumen::Ref* target, SEL_SInvocation handler);
    void Process(const char* text);
    // Leaves the push list, then drops one reference.
    void releaseLogic();

protected:
    ~BattPushLogic() override = default;

private:
    lumen::RefPtr<SInvocation> callback_;
};
