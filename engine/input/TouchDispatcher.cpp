/*
 * Routes each touch from its begin to its end or cancel. touchBegan asks the one-by-one handlers,
 * records the claimers in active_ under the touch's id, and offers an unswallowed touch to the
 * all-at-once handlers; the later phases go through finish, which calls the recorded claimers.
 * depth_ counts the dispatches in progress: above zero, new entries wait in pending_ and removed
 * ones are only marked dead, and apply settles both when the outermost dispatch ends. Entries are
 * shared, so a dead one stays readable for a loop that still holds it.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

void TouchDispatcher::addTargeted(Ref* owner, TouchTarget* handler, int priority, bool swallows) {
    LM_GUARD(owner != nullptr && handler != nullptr);
    add(std::make_shared<Entry>(Entry{owner, handler, nullptr, priority, swallows, 0, true}));
}

void TouchDispatcher::addStandard(Ref* owner, TouchesTarget* handler, int priority) {
    LM_GUARD(owner != nullptr && handler != nullptr);
    add(std::make_shared<Entry>(Entry{owner, nullptr, handler, priority, false, 0, true}));
}

void TouchDispatcher::add(EntryPtr entry) {
    LM_GUARD(Engine::onEngineThread());
    remove(entry->owner);  // a new registration replaces the old one
    entry->owner->markLinked(Ref::kTouch);
    if (depth_ > 0) {
        pending_.push_back(std::move(entry));
        return;
    }
    // An entry added outside a dispatch gets its order at once; a pending one gets it in apply,
    // when it joins the list.
    entry->order = nextOrder_++;
    entries_.push_back(std::move(entry));
}

void TouchDispatcher::remove(Ref* owner) { forget(owner); }

void TouchDispatcher::forget(const Ref* owner) {
    for (auto& e : entries_) {
        if (e->owner == owner) e->alive = false;
    }
    for (auto& e : pending_) {
        if (e->owner == owner) e->alive = false;
    }
    if (depth_ == 0) apply();
}

bool TouchDispatcher::isRegistered(const Ref* owner) const {
    auto live = [owner](const EntryPtr& e) { return e->alive && e->owner == owner; };
    return std::any_of(entries_.begin(), entries_.end(), live) || std::any_of(pending_.begin(), pending_.end(), live);
}

// Entries that wait in pending_ are not counted, although isRegistered does see them.
size_t TouchDispatcher::handlerCount() const {
    return static_cast<size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return e->alive; }));
}

void TouchDispatcher::apply() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return !e->alive; }),
                   entries_.end());
    for (auto& e : pending_) {
        // An entry that was added and removed within the same dispatch never reaches entries_.
        if (!e->alive) continue;
        e->order = nextOrder_++;
        entries_.push_back(e);
    }
    pending_.clear();
}

std::vector<TouchDispatcher::EntryPtr> TouchDispatcher::standardHandlers() const {
    std::vector<EntryPtr> out;
    for (const auto& e : entries_) {
        if (e->alive && e->standard != nullptr) out.push_back(e);
    }
    // Stable, so equal priorities keep their registration order, the opposite of the order used
    // for one-by-one handlers.
    std::stable_sort(out.begin(), out.end(),
                     [](const EntryPtr& x, const EntryPtr& y) { return x->priority < y->priority; });
    return out;
}

std::vector<Ref*> TouchDispatcher::touchBegan(int id, Point location) {
    LM_GUARD(Engine::onEngineThread(), {});
    if (active_.count(id) != 0) touchCancelled(id);  // a lost end: start afresh
    Active& active = active_[id];
    active.touch = make<Touch>(id, location);
    Touch* touch = active.touch.get();
    // A handler may end this touch and so erase its record; the guard keeps the Touch object for
    // the calls that follow.
    RefGuard keepTouch(touch);

    std::vector<EntryPtr> targeted;
    for (const auto& e : entries_) {
        if (e->alive && e->targeted != nullptr) targeted.push_back(e);
    }
    // Handlers registered with priorities 0, -1 and 0 are asked in the order second, third, first.
    std::sort(targeted.begin(), targeted.end(), [](const EntryPtr& x, const EntryPtr& y) {
        if (x->priority != y->priority) return x->priority < y->priority;
        return x->order > y->order;  // the later registration first
    });

    ++depth_;
    for (const auto& e : targeted) {
        if (!e->alive) continue;
        RefGuard keep(e->owner);
        if (!e->targeted->onTouchBegan(touch)) continue;
        // A claim counts even when the handler went away during it (a popup
        // that closes on the touch still swallows it); it just gets no more.
        if (e->alive) active_[id].claimers.push_back(e);
        if (e->swallows) {
            active_[id].swallowed = true;
            break;
        }
    }
    if (!active_[id].swallowed) {
        std::vector<Touch*> set{touch};
        for (const auto& e : standardHandlers()) {
            if (!e->alive) continue;
            RefGuard keep(e->owner);
            e->standard->onTouchesBegan(set);
        }
    }
    --depth_;
    if (depth_ == 0) apply();

    std::vector<Ref*> owners;
    auto found = active_.find(id);
    if (found != active_.end()) {
        for (const auto& e : found->second.claimers) owners.push_back(e->owner);
    }
    return owners;
}

std::vector<Ref*> TouchDispatcher::touchMoved(int id, Point location) {
    return finish(id, Phase::Moved, location, true);
}

std::vector<Ref*> TouchDispatcher::touchEnded(int id, Point location) {
    return finish(id, Phase::Ended, location, true);
}

// A cancel carries no position: moveIt is false, the Point is not used and the touch keeps its
// last location.
std::vector<Ref*> TouchDispatcher::touchCancelled(int id) { return finish(id, Phase::Cancelled, Point(), false); }

std::vector<Ref*> TouchDispatcher::finish(int id, Phase phase, Point location, bool moveIt) {
    LM_GUARD(Engine::onEngineThread(), {});
    auto found = active_.find(id);
    if (found == active_.end()) return {};
    Active active = found->second;  // a copy: handlers may start other touches
    // Erased before the handlers run, so that one of them can begin a new touch with the same id
    // without cancelling this one. The copy keeps the Touch alive meanwhile.
    if (phase != Phase::Moved) active_.erase(found);
    Touch* touch = active.touch.get();
    // Moved once, before the first handler, so that they see the same location and delta. An end
    // at the place of the last move has a delta of zero.
    if (moveIt) touch->moveTo(location);

    std::vector<Ref*> owners;
    ++depth_;
    for (const auto& e : active.claimers) {
        // An owner that registered again has a new entry and this one is dead, so it does not
        // inherit the touch it claimed before.
        if (!e->alive) continue;
        owners.push_back(e->owner);
        RefGuard keep(e->owner);
        switch (phase) {
            case Phase::Moved: e->targeted->onTouchMoved(touch); break;
            case Phase::Ended: e->targeted->onTouchEnded(touch); break;
            case Phase::Cancelled: e->targeted->onTouchCancelled(touch); break;
        }
    }
    // The flag dates from the begin, so a swallowed touch stays hidden from the all-at-once
    // handlers to its end. Their list is built anew for each event, so a handler added since the
    // begin can get a move or an end without a begin.
    if (!active.swallowed) {
        std::vector<Touch*> set{touch};
        for (const auto& e : standardHandlers()) {
            if (!e->alive) continue;
            RefGuard keep(e->owner);
            switch (phase) {
                case Phase::Moved: e->standard->onTouchesMoved(set); break;
                case Phase::Ended: e->standard->onTouchesEnded(set); break;
                case Phase::Cancelled: e->standard->onTouchesCancelled(set); break;
            }
        }
    }
    --depth_;
    if (depth_ == 0) apply();
    return owners;
}

}  // namespace lumen
