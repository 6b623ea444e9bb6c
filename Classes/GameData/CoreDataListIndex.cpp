#include "GameData/CoreDataListIndex.h"

#include <utility>

void CoreDataListIndex::follow(lumen::Array* list) {
    if (list->count() == entries_.size()) {
        auto entry = list->begin();
        size_t i = 0;
        while (i < entries_.size() && *entry == entries_[i].get()) ++entry, ++i;
        if (i == entries_.size()) return;
    }
    entries_.clear();
    ids_.clear();
    entries_.reserve(list->count());
    ids_.reserve(list->count());
    for (lumen::Ref* entry : *list) {
        entries_.emplace_back(entry);
        ids_.push_back(idOf_(entry));
    }
    link();
}

void CoreDataListIndex::link() {
    first_.clear();
    first_.reserve(ids_.size());
    next_.assign(ids_.size(), kNone);
    // From the back, so each id's chain runs front to back.
    for (size_t i = ids_.size(); i-- > 0;) {
        auto [slot, added] = first_.try_emplace(ids_[i], i);
        if (!added) {
            next_[i] = slot->second;
            slot->second = i;
        }
    }
}

size_t CoreDataListIndex::firstOf(int id) const {
    auto found = first_.find(id);
    return found == first_.end() ? kNone : found->second;
}

void CoreDataListIndex::removeFirstOf(lumen::Array* list, const std::vector<int>& ids) {
    follow(list);
    // The first entry still there with an id is the head of its chain: a
    // removal moves the head on.
    std::vector<bool> gone(entries_.size(), false);
    size_t removed = 0;
    for (int id : ids) {
        auto found = first_.find(id);
        if (found == first_.end()) continue;
        size_t at = found->second;
        gone[at] = true;
        ++removed;
        if (next_[at] == kNone) {
            first_.erase(found);
        } else {
            found->second = next_[at];
        }
    }
    if (removed == 0) return;
    // Kept entries move to the front in their order, then the tail goes.
    lumen::Ref** items = list->data();
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (gone[i]) continue;
        std::swap(items[kept], items[i]);
        entries_[kept] = std::move(entries_[i]);
        ids_[kept] = ids_[i];
        ++kept;
    }
    while (list->count() > kept) list->removeAt(list->count() - 1);
    entries_.resize(kept);
    ids_.resize(kept);
    link();
}

void CoreDataListIndex::merge(lumen::Array* list, lumen::Array* records, bool everyMatch) {
    follow(list);
    // The count is read on every turn: the records may be the list itself.
    for (size_t r = 0; r < records->count(); ++r) {
        lumen::Ref* record = records->at(r);
        const int id = idOf_(record);
        size_t at = firstOf(id);
        if (at == kNone) {
            if (!list->append(record)) continue;
            first_.emplace(id, entries_.size());
            entries_.emplace_back(record);
            ids_.push_back(id);
            next_.push_back(kNone);
            continue;
        }
        for (; at != kNone; at = everyMatch ? next_[at] : kNone) {
            list->replaceAt(at, record);
            entries_[at] = record;
        }
    }
}
