#pragma once
#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"

namespace lumen {

// Runs an action along an easing curve: the inner action sees the eased
// fraction of the time. The end state is the inner action's exact end.
class ActionEase : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;

protected:
    explicit ActionEase(FiniteTimeAction* inner);
    virtual double ease(double t) const = 0;

    RefPtr<FiniteTimeAction> inner_;
};

class EaseBounceOut : public ActionEase {
public:
    explicit EaseBounceOut(FiniteTimeAction* inner) : ActionEase(inner) {}
    static EaseBounceOut* create(FiniteTimeAction* inner);
    static double bounceOut(double t);

protected:
    double ease(double t) const override { return bounceOut(t); }
};

class EaseBounceInOut : public ActionEase {
public:
    explicit EaseBounceInOut(FiniteTimeAction* inner) : ActionEase(inner) {}
    static EaseBounceInOut* create(FiniteTimeAction* inner);

protected:
    double ease(double t) const override;
};

// t^2 ((s + 1) t - s) with s = 1.70158: pulls back before it goes.
class EaseBackIn : public ActionEase {
public:
    explicit EaseBackIn(FiniteTimeAction* inner) : ActionEase(inner) {}
    static EaseBackIn* create(FiniteTimeAction* inner);

protected:
    double ease(double t) const override;
};

}  // namespace lumen
