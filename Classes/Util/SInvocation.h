#pragma once
#include "engine/base/Ref.h"
#include "engine/base/WeakPtr.h"

typedef void (lumen::Ref::*SEL_SInvocation)(lumen::Ref* sender, lumen::Ref* result);
typedef void (lumen::Ref::*SEL_SInvocationQuery)(lumen::Ref* sender, lumen::Ref* result, float value);
#define sinvocation_selector(SEL) static_cast<SEL_SInvocation>(&SEL)
#define sinvocation_query_selector(SEL) static_cast<SEL_SInvocationQuery>(&SEL)

// A callback record: a target and its (sender, result) handler, through
// which the request managers and push receivers call screens back. The
// target is held weakly: a target that is freed is never called and matches
// no object (not even a new one at its old address), so a late reply to a
// closed screen calls nothing. A live target is kept alive during its own
// call.
class SInvocation : public lumen::Ref {
public:
    static SInvocation* create(lumen::Ref* target, SEL_SInvocation handler);
    static SInvocation* createWithQuery(lumen::Ref* target, SEL_SInvocationQuery handler);

    void invok(lumen::Ref* sender, lumen::Ref* result);
    void invok_query(lumen::Ref* sender, lumen::Ref* result, float value);
    bool isEqualSinvocationTarget(const lumen::Ref* object) const {
        return object != nullptr && object == target_.get();
    }

    void setSinvocationCallBack(SEL_SInvocation handler) { handler_ = handler; }
    void setSinvocationObject(lumen::Ref* target) { target_ = target; }
    void setSinvocationQueryCallBack(SEL_SInvocationQuery handler) { queryHandler_ = handler; }
    // Null once the target is freed.
    lumen::Ref* target() const { return target_.get(); }

protected:
    ~SInvocation() override = default;

private:
    lumen::WeakPtr<lumen::Ref> target_;
    SEL_SInvocation handler_ = nullptr;
    SEL_SInvocationQuery queryHandler_ = nullptr;
};
