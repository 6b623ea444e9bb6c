#pragma once
#include "Util/SInvocation.h"

// The older form of the callback record: a target and one handler.
class CallBackInvocation : public SInvocation {
public:
    static CallBackInvocation* create(lumen::Ref* target, SEL_SInvocation handler);
    bool isEqualInvocation(const lumen::Ref* object) const { return isEqualSinvocationTarget(object); }

protected:
    ~CallBackInvocation() override = default;
};
