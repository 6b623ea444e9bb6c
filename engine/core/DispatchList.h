#pragma once
#include <algorithm>
#include <memory>
#include <vector>

namespace lumen {

// A list of callback entries that tolerates changes during its own dispatch.
// A dispatch walks a snapshot taken when it begins: entries removed during
// the walk are skipped, entries added during it wait for the next dispatch.
// Notification observers, and the game's reply-handler tables, use it.
template <class Entry>
class DispatchList {
public:
    struct Slot {
        explicit Slot(Entry e) : entry(std::move(e)) {}
        Entry entry;
        bool alive = true;
    };
    using SlotPtr = std::shared_ptr<Slot>;

    void add(Entry entry) { slots_.push_back(std::make_shared<Slot>(std::move(entry))); }

    template <class Pred>
    size_t removeIf(Pred pred) {
        size_t removed = 0;
        for (auto& slot : slots_) {
            if (slot->alive && pred(slot->entry)) {
                slot->alive = false;
                ++removed;
            }
        }
        if (removed > 0) {
            slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [](const SlotPtr& s) { return !s->alive; }),
                         slots_.end());
        }
        return removed;
    }

    template <class Pred>
    Entry* find(Pred pred) {
        for (auto& slot : slots_) {
            if (slot->alive && pred(slot->entry)) return &slot->entry;
        }
        return nullptr;
    }

    template <class Pred>
    bool any(Pred pred) const {
        return std::any_of(slots_.begin(), slots_.end(), [&](const SlotPtr& s) { return s->alive && pred(s->entry); });
    }

    // Calls fn(entry) for every entry present when the walk began and still
    // present when its turn comes.
    template <class Fn>
    void dispatch(Fn fn) const {
        std::vector<SlotPtr> snapshot = slots_;
        for (auto& slot : snapshot) {
            if (slot->alive) fn(slot->entry);
        }
    }

    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

private:
    std::vector<SlotPtr> slots_;
};

}  // namespace lumen
