/*
 * Starts actions on nodes, steps them at each update and drops them once they finish or are
 * stopped. Entries sit in a list in starting order, beside a count per node that must agree with
 * it. Removal goes through `removeEntries`, which corrects both before calling out to an action.
 * `update` walks a copy of the list, so a step may start or stop actions freely.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/base/Guard.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/scene/Node.h"

namespace lumen {

Action* ActionManager::run(Node* target, Action* action) {
    LM_GUARD(Engine::onEngineThread(), nullptr);
    LM_GUARD(target != nullptr && action != nullptr, nullptr);
    LM_GUARD(action->target() == nullptr, nullptr);  // one node at a time
    const Ref* key = target;
    // Registered before it starts, so code called from the start already finds the action here.
    entries_.push_back(std::make_shared<Entry>(Entry{target, key, action, true}));
    ++perTarget_[key];
    target->markLinked(Ref::kActing);
    action->startWithTarget(target);
    return action;
}

void ActionManager::removeEntries(const Ref* key, Action* action, int tag, bool all) {
    // The key is only hashed and compared, not dereferenced, so it may belong to a node under
    // destruction.
    if (key != nullptr && perTarget_.count(key) == 0) return;
    std::vector<EntryPtr> stopped;
    for (auto& e : entries_) {
        if (!e->alive) continue;
        // A given action is matched by identity and the key is ignored. Without `all` the first
        // match ends the search, so stopping by tag removes just the oldest action with that tag.
        bool match = action != nullptr ? e->action.get() == action : e->key == key && (all || e->action->tag() == tag);
        if (!match) continue;
        // Also seen by an `update` in progress, whose copy shares the entry and skips it from here
        // on.
        e->alive = false;
        stopped.push_back(e);
        if (!all) break;
    }
    if (stopped.empty()) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const EntryPtr& e) { return !e->alive; }),
                   entries_.end());
    for (auto& e : stopped) {
        auto c = perTarget_.find(e->key);
        if (c != perTarget_.end() && --c->second == 0) perTarget_.erase(c);
    }
    // Stop (and release) only once the lists are consistent: stopping can
    // free the action and whatever it holds.
    for (auto& e : stopped) e->action->stop();
}

void ActionManager::stopAll(Node* target) { removeEntries(target, nullptr, 0, true); }

void ActionManager::stopByTag(Node* target, int tag) { removeEntries(target, nullptr, tag, false); }

void ActionManager::stop(Action* action) {
    if (action != nullptr) removeEntries(nullptr, action, 0, false);
}

Action* ActionManager::getByTag(const Node* target, int tag) const {
    const Ref* key = target;
    for (const auto& e : entries_) {
        if (e->alive && e->key == key && e->action->tag() == tag) return e->action.get();
    }
    return nullptr;
}

size_t ActionManager::runningCount(const Node* target) const {
    auto c = perTarget_.find(target);
    return c == perTarget_.end() ? 0 : c->second;
}

void ActionManager::forget(const Ref* target) { removeEntries(target, nullptr, 0, true); }

void ActionManager::update(int64_t dtMicros) {
    // Actions started during this pass are not in the copy and get their first step at the next
    // update.
    std::vector<EntryPtr> snapshot = entries_;
    for (const auto& e : snapshot) {
        if (!e->alive || !e->target->onStage()) continue;
        // The step may release the node or remove the entry, so both node and action are held
        // until it is over.
        RefGuard keepTarget(e->target);
        RefPtr<Action> keepAction = e->action;
        keepAction->step(dtMicros);
        if (e->alive && keepAction->isDone()) removeEntries(nullptr, keepAction.get(), 0, false);
    }
}

}  // namespace lumen
