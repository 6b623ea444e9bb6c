#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"

namespace lumen {

class Action;
class Node;
class Ref;

// Runs every node's actions once per frame step, in the order they were
// started. A node's actions wait while it is off the stage and are dropped
// by its cleanup. Actions are retained while they run; their nodes are not.
class ActionManager {
public:
    Action* run(Node* target, Action* action);
    void stopAll(Node* target);
    void stopByTag(Node* target, int tag);
    void stop(Action* action);
    Action* getByTag(const Node* target, int tag) const;
    size_t runningCount(const Node* target) const;
    size_t runningCount() const { return entries_.size(); }

    void update(int64_t dtMicros);
    void forget(const Ref* target);

private:
    struct Entry {
        Node* target;
        const Ref* key;  // the node's identity, usable while it is destroyed
        RefPtr<Action> action;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;

    void removeEntries(const Ref* key, Action* action, int tag, bool all);

    std::vector<EntryPtr> entries_;
    std::unordered_map<const Ref*, size_t> perTarget_;
};

}  // namespace lumen
