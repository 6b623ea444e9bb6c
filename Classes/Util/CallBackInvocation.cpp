/*
 * Makes a callback record with the engine's factory and sets its target and handler before
 * returning it.
 */
#include "Util/CallBackInvocation.h"

CallBackInvocation* CallBackInvocation::create(lumen::Ref* target, SEL_SInvocation handler) {
    auto* invocation = lumen::make<CallBackInvocation>();
    invocation->setSinvocationObject(target);
    invocation->setSinvocationCallBack(handler);
    return invocation;
}
