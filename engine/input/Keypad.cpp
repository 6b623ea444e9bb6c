/*
 * Keeps one back-key target per owner and calls them in turn; the kTouch mark set in add is what
 * leads Engine::forget to remove the owner here.
 */
#include "engine/input/Keypad.h"

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

void Keypad::add(Ref* owner, BackKeyTarget* target) {
    LM_GUARD(owner != nullptr && target != nullptr);
    // A second add keeps the first target, unlike TouchDispatcher, where the new registration
    // wins.
    if (isRegistered(owner)) return;
    owner->markLinked(Ref::kTouch);
    entries_.add(Entry{owner, target});
}

void Keypad::remove(const Ref* owner) {
    entries_.removeIf([owner](const Entry& e) { return e.owner == owner; });
}

bool Keypad::isRegistered(const Ref* owner) const {
    return entries_.any([owner](const Entry& e) { return e.owner == owner; });
}

size_t Keypad::pressBack() {
    LM_GUARD(Engine::onEngineThread(), 0);
    size_t delivered = 0;
    entries_.dispatch([&](const Entry& e) {
        // Only the owner is guarded, so the target must stay valid as long as its owner is
        // registered.
        RefGuard keep(e.owner);
        e.target->onBackKey();
        ++delivered;
    });
    return delivered;
}

}  // namespace lumen
