/*
 * Keeps one list of observers for each event name and calls them when that name is posted.
 * addObserver marks the target with kObserving, the bit that Engine::forget tests before it calls
 * removeAllObservers. The lists hold plain pointers, so a target has to be removed before it dies.
 */
#include "engine/core/NotificationCenter.h"

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

bool NotificationCenter::addObserver(Ref* target, SEL_Notification selector, const std::string& name, Ref* object) {
    LM_GUARD(Engine::onEngineThread(), false);
    LM_GUARD(target != nullptr && selector != nullptr, false);
    auto& list = byName_[name];
    // The selector and object are not compared: a second registration with another selector
    // returns false and the first stays in force.
    if (list.any([&](const Observer& o) { return o.target == target; })) return false;
    list.add(Observer{target, selector, object});
    target->markLinked(Ref::kObserving);
    return true;
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    found->second.removeIf([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    // Emptied lists stay in the map, so a handler can unregister without destroying the list that
    // post is walking.
    for (auto& entry : byName_) {
        entry.second.removeIf([&](const Observer& o) { return o.target == target; });
    }
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    LM_GUARD(Engine::onEngineThread());
    auto found = byName_.find(name);
    if (found == byName_.end()) return;
    RefGuard keepObject(object);
    // A stack, because a handler may post another name; when that inner post ends, delivering()
    // gives the outer name again.
    delivering_.push_back(name);
    found->second.dispatch([&](const Observer& o) {
        // An observer registered for one object skips posts of another object and posts with null.
        if (o.object != nullptr && o.object != object) return;
        RefGuard keepTarget(o.target);
        (o.target->*o.selector)(object);
    });
    delivering_.pop_back();
}

size_t NotificationCenter::observerCount(const std::string& name) const {
    auto found = byName_.find(name);
    return found == byName_.end() ? 0 : found->second.size();
}

bool NotificationCenter::isObserving(const Ref* target, const std::string& name) const {
    auto found = byName_.find(name);
    return found != byName_.end() && found->second.any([&](const Observer& o) { return o.target == target; });
}

}  // namespace lumen
