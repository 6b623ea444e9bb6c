#pragma once
// A screen's table of the notifications it observes while on the stage:
// observed all on entering, all dropped on leaving.
#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"

struct ObservedNotification {
    const char* name;
    lumen::SEL_Notification selector;
};

template <size_t N>
void observeAll(lumen::Ref* target, const ObservedNotification (&table)[N]) {
    lumen::NotificationCenter& notifications = lumen::Engine::current()->notifications();
    for (const ObservedNotification& observed : table)
        notifications.addObserver(target, observed.selector, observed.name);
}

// Also when the game ends: without an engine there is nothing to drop.
template <size_t N>
void stopObservingAll(lumen::Ref* target, const ObservedNotification (&table)[N]) {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr) return;
    for (const ObservedNotification& observed : table) engine->notifications().removeObserver(target, observed.name);
}
