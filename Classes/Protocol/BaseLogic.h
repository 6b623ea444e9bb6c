#pragma once
// An endpoint between a request manager and the socket manager. It owns one
// message number: every request it sends carries it, the server echoes it,
// and the socket manager finds the endpoint of a reply by it. Send type 0
// sends actions, 1 queries.
#include <memory>
#include <string>

#include <json/value.h>

#include "Util/SInvocation.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BaseMsgObject;

class BaseLogic : public lumen::Ref {
public:
    // Registers with the socket manager, which gives the message number.
    BaseLogic();

    virtual void sendMessage(BaseMsgObject* message);
    // The manager that dispatches this endpoint's replies (not retained).
    virtual void addTargetWithActionFor(lumen::Ref* target, SEL_SInvocation handler);
    virtual int Process(const char* text);
    virtual void toInvocation(lumen::Ref* object);
    virtual bool isEqualDWNumber(int number) const { return number_ == number; }
    virtual void setSendType(int type) { sendType_ = type; }

    void registerInvocation();
    void removeInvocation();
    // Leaves the socket manager's endpoint list, then drops one reference.
    void releaseLogic();
    void setDwNetMsgNumber(int number) { number_ = number; }
    int getDwNetMsgNumber() const { return number_; }
    int getSendType() const { return sendType_; }

protected:
    ~BaseLogic() override = default;
    // A reply the endpoint can read: a JSON object with an object "data",
    // parsed once for all that reads it. Anything else is logged and
    // reaches nobody (null).
    static std::shared_ptr<const Json::Value> readReply(const char* text);

private:
    int sendType_ = 0;
    int number_ = -1;
    lumen::RefPtr<SInvocation> callback_;
};
