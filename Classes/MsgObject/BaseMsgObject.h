#pragma once
// A request to the game server: its kind's number and its parameters, as
// the text {"action_type": n, "params": {...}}. Every request kind has its
// parameter class on this base (the *_paramObject classes).
#include <string>

#include "engine/base/Dictionary.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace lumen {
class Array;
}

class BaseMsgObject : public lumen::Ref {
public:
    BaseMsgObject();
    static BaseMsgObject* createWithType(int type);
    void initWithType(int type) { setMsgType(type); }

    // The request text; members in ascending byte order of their names, and
    // "params" an object even when the kind has no parameters.
    virtual std::string toJson();
    virtual void setMsgType(int type) { type_ = type; }
    virtual void setMsgParams(lumen::Ref* params);

    int getMsgType() const { return type_; }
    lumen::Dictionary* getMsgDictionary() const { return message_.get(); }

    // One parameter of a kind: an integer, a text or a list of ids as given.
    static void putParam(lumen::Dictionary* params, const char* name, int value);
    static void putParam(lumen::Dictionary* params, const char* name, const std::string& value);
    static void putParam(lumen::Dictionary* params, const char* name, lumen::Array* value);

protected:
    ~BaseMsgObject() override = default;

private:
    int type_ = -1;
    lumen::RefPtr<lumen::Dictionary> message_;
};
