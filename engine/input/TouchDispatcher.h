#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace lumen {

// Delivers touches by world position.
//
// One-by-one handlers have a priority and a swallow flag; at a touch's
// begin they are asked in ascending priority, and among equal priorities
// the later registration first. A handler that returns true claims the
// touch and gets its moves and end; a claimer that swallows hides the touch
// from every later handler. All-at-once handlers come after, and see only
// touches that nobody swallowed.
//
// Registrations made during a dispatch take effect after the current event;
// a handler removed during a dispatch is not called again.
class TouchDispatcher {
public:
    void addTargeted(Ref* owner, TouchTarget* handler, int priority, bool swallows);
    void addStandard(Ref* owner, TouchesTarget* handler, int priority);
    void remove(Ref* owner);
    bool isRegistered(const Ref* owner) const;
    size_t handlerCount() const;

    // Each returns the owners that claimed the touch (for tests and tools).
    std::vector<Ref*> touchBegan(int id, Point location);
    std::vector<Ref*> touchMoved(int id, Point location);
    std::vector<Ref*> touchEnded(int id, Point location);
    std::vector<Ref*> touchCancelled(int id);

    // Drops an owner that is being destroyed.
    void forget(const Ref* owner);

private:
    struct Entry {
        Ref* owner;
        TouchTarget* targeted;
        TouchesTarget* standard;
        int priority;
        bool swallows;
        uint64_t order;
        bool alive = true;
    };
    using EntryPtr = std::shared_ptr<Entry>;
    struct Active {
        RefPtr<Touch> touch;
        std::vector<EntryPtr> claimers;
        bool swallowed = false;
    };
    enum class Phase { Moved, Ended, Cancelled };

    void add(EntryPtr entry);
    void apply();
    std::vector<Ref*> finish(int id, Phase phase, Point location, bool moveIt);
    std::vector<EntryPtr> standardHandlers() const;

    std::vector<EntryPtr> entries_;
    std::vector<EntryPtr> pending_;
    std::map<int, Active> active_;
    uint64_t nextOrder_ = 0;
    int depth_ = 0;
};

}  // namespace lumen
