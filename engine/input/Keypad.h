#pragma once
#include "engine/core/DispatchList.h"

namespace lumen {

class Ref;

// The device keys: layers with the keypad enabled get the back key while
// they are on the stage, in the order they registered.
class BackKeyTarget {
public:
    virtual ~BackKeyTarget() = default;
    virtual void onBackKey() = 0;
};

class Keypad {
public:
    void add(Ref* owner, BackKeyTarget* target);
    void remove(const Ref* owner);
    bool isRegistered(const Ref* owner) const;
    // Returns how many handlers got it.
    size_t pressBack();

private:
    struct Entry {
        Ref* owner;
        BackKeyTarget* target;
    };
    DispatchList<Entry> entries_;
};

}  // namespace lumen
