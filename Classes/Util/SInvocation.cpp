#include "Util/SInvocation.h"

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"

SInvocation* SInvocation::create(lumen::Ref* target, SEL_SInvocation handler) {
    auto* invocation = lumen::make<SInvocation>();
    invocation->setSinvocationObject(target);
    invocation->setSinvocationCallBack(handler);
    return invocation;
}

SInvocation* SInvocation::createWithQuery(lumen::Ref* target, SEL_SInvocationQuery handler) {
    auto* invocation = lumen::make<SInvocation>();
    invocation->setSinvocationObject(target);
    invocation->setSinvocationQueryCallBack(handler);
    return invocation;
}

void SInvocation::invok(lumen::Ref* sender, lumen::Ref* result) {
    LM_GUARD(target_ != nullptr && handler_ != nullptr);
    lumen::RefGuard keep(target_);
    (target_->*handler_)(sender, result);
}

void SInvocation::invok_query(lumen::Ref* sender, lumen::Ref* result, float value) {
    LM_GUARD(target_ != nullptr && queryHandler_ != nullptr);
    lumen::RefGuard keep(target_);
    (target_->*queryHandler_)(sender, result, value);
}
