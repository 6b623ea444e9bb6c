/*
 * Stores a target with one of two handler types and calls it later. The sender and result are
 * passed through unchanged, and each call first checks that the target still exists.
 */
#include "Util/SInvocation.h"

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"

SInvocation* SInvocation::create(lumen::Ref* target, SEL_SInvocation handler) {
    auto* invocation = lumen::make<SInvocation>();
    // Only the plain handler is set here, so such a record must be fired with invok; invok_query
    // would fail its guard.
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
    if (target_.expired()) return;  // the screen has gone: nobody to tell
    lumen::Ref* target = target_.get();
    LM_GUARD(target != nullptr && handler_ != nullptr);
    // The handler may drop the last reference to its own target, for example by closing a screen.
    lumen::RefGuard keep(target);
    (target->*handler_)(sender, result);
}

void SInvocation::invok_query(lumen::Ref* sender, lumen::Ref* result, float value) {
    if (target_.expired()) return;
    lumen::Ref* target = target_.get();
    LM_GUARD(target != nullptr && queryHandler_ != nullptr);
    lumen::RefGuard keep(target);
    (target->*queryHandler_)(sender, result, value);
}
