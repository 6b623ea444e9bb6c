#pragma once
#include <functional>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace lumen {

using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(Node*);
using SEL_CallFuncND = void (Ref::*)(Node*, Ref*);
#define callfunc_selector(SEL) static_cast<::lumen::SEL_CallFunc>(&SEL)
#define callfuncN_selector(SEL) static_cast<::lumen::SEL_CallFuncN>(&SEL)
#define callfuncND_selector(SEL) static_cast<::lumen::SEL_CallFuncND>(&SEL)

// Calls back at the step that reaches it: with no argument, with the node,
// or with the node and a data object (retained by the action). A member
// target is not retained; it is kept alive during the call.
class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void(Node*, Ref*)> fn, Ref* data = nullptr) : fn_(std::move(fn)), data_(data) {}
    static CallFunc* create(std::function<void()> fn);
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    static CallFunc* createN(std::function<void(Node*)> fn);
    static CallFunc* createN(Ref* target, SEL_CallFuncN selector);
    static CallFunc* createND(std::function<void(Node*, Ref*)> fn, Ref* data);
    static CallFunc* createND(Ref* target, SEL_CallFuncND selector, Ref* data);

protected:
    void perform() override;

private:
    std::function<void(Node*, Ref*)> fn_;
    RefPtr<Ref> data_;
};

}  // namespace lumen
