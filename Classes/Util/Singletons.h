#pragma once
// The resets of the process-wide singletons, known in one place.
//
// How a singleton joins: when its instance is first built it calls
// Singletons::join with its static reset. The reset is the logic
// singletons' clear(): when an instance exists, release it and forget it,
// so that the next access builds a fresh one. An object that must live
// (a service with its thread) resets its state instead: queue emptied,
// numbers back to the start. resetAll() runs every reset that ever joined,
// the one that joined last first, so a singleton built on top of another
// goes before it. Nothing in the game calls resetAll(); the tests do, at the
// end of each test, while its engine still exists.
#include <vector>

class Singletons {
public:
    using Reset = void (*)();

    // Adds the reset once (joining again changes nothing).
    static void join(Reset reset);
    static void resetAll();

    // The instance in `slot`, made by `build` on first use, when `reset`
    // joins.
    template <class T, class Build>
    static T* instance(T*& slot, Reset reset, Build build) {
        if (slot == nullptr) {
            slot = build();
            join(reset);
        }
        return slot;
    }

    // The usual clear(): forgets the instance, then drops its count.
    template <class T>
    static void release(T*& instance) {
        T* old = instance;
        instance = nullptr;
        if (old != nullptr) old->release();
    }
};
