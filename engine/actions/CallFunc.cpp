/*
 * Wraps a function or member selector as an instant action. The `create` variants reduce every
 * form to one signature taking the node and a data object, and `perform` calls it.
 */
#include "engine/actions/CallFunc.h"

#include "engine/base/RefGuard.h"
#include "engine/scene/Node.h"

namespace lumen {

CallFunc* CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>([fn](Node*, Ref*) { fn(); });
}

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    // The lambda holds a plain pointer, so the target must still exist when the action fires; the
    // guard covers only the call itself.
    return make<CallFunc>([target, selector](Node*, Ref*) {
        RefGuard keep(target);
        (target->*selector)();
    });
}

CallFunc* CallFunc::createN(std::function<void(Node*)> fn) {
    return make<CallFunc>([fn](Node* node, Ref*) { fn(node); });
}

CallFunc* CallFunc::createN(Ref* target, SEL_CallFuncN selector) {
    return make<CallFunc>([target, selector](Node* node, Ref*) {
        RefGuard keep(target);
        (target->*selector)(node);
    });
}

CallFunc* CallFunc::createND(std::function<void(Node*, Ref*)> fn, Ref* data) {
    return make<CallFunc>(std::move(fn), data);
}

CallFunc* CallFunc::createND(Ref* target, SEL_CallFuncND selector, Ref* data) {
    return make<CallFunc>(
        [target, selector](Node* node, Ref* d) {
            RefGuard keep(target);
            (target->*selector)(node, d);
        },
        data);
}

void CallFunc::perform() {
    // The callback may stop and free this action, so node, data and function are held in locals
    // until it returns.
    RefGuard keepNode(target_);
    RefPtr<Ref> data = data_;
    auto fn = fn_;
    fn(target_, data.get());
}

}  // namespace lumen
