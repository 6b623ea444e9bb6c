#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/DispatchList.h"

namespace lumen {

class Ref;

using SEL_Notification = void (Ref::*)(Ref*);
#define notification_selector(SEL) static_cast<::lumen::SEL_Notification>(&SEL)

// Named events between parts of the game. Posting is synchronous, on the
// engine thread, in registration order; observers are not retained and each
// is kept alive during its own call.
class NotificationCenter {
public:
    // A target observes a name once: a repeated (target, name) is ignored.
    // With `object` set, only posts of that object reach the observer.
    bool addObserver(Ref* target, SEL_Notification selector, const std::string& name, Ref* object = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void post(const std::string& name, Ref* object = nullptr);

    size_t observerCount(const std::string& name) const;
    // The name of the post being delivered ("" outside a post).
    std::string delivering() const { return delivering_.empty() ? std::string() : delivering_.back(); }
    bool isObserving(const Ref* target, const std::string& name) const;

private:
    struct Observer {
        Ref* target;
        SEL_Notification selector;
        Ref* object;
    };
    std::unordered_map<std::string, DispatchList<Observer>> byName_;
    std::vector<std::string> delivering_;
};

}  // namespace lumen
