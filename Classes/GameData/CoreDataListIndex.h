#pragma once
// Where each record id stands in one of CoreData's lists, so that the
// deletions of a change set and the merge of a by-id reply find their
// entries without walking the whole list once per record.
//
// The index keeps the entries it last saw (retained, with their ids). The
// operations below change the list and the index together; before each one
// the list is compared with the entries seen, pointer by pointer, so a list
// replaced through its setter or changed by anyone else (a screen that
// appends to, removes from or sorts the array it got from a getter) is
// noticed and indexed again. Ids are read once per record: records are
// replaced, never re-numbered.
#include <cstddef>
#include <unordered_map>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class CoreDataListIndex {
public:
    // The record's id (0 for an object of another class).
    using IdOf = int (*)(lumen::Ref* record);
    explicit CoreDataListIndex(IdOf idOf) : idOf_(idOf) {}

    // For each id, in order, removes the first entry of the list with that
    // id (none: nothing).
    void removeFirstOf(lumen::Array* list, const std::vector<int>& ids);
    // For each record, in order: puts it in place of every entry with its id
    // (of the first only, without `everyMatch`), or appends it when no entry
    // has the id.
    void merge(lumen::Array* list, lumen::Array* records, bool everyMatch);

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // Indexes the list again unless it holds exactly the entries seen.
    void follow(lumen::Array* list);
    // The links between the positions of each id, from the ids seen.
    void link();
    size_t firstOf(int id) const;

    IdOf idOf_;
    std::vector<lumen::RefPtr<lumen::Ref>> entries_;
    std::vector<int> ids_;
    // The first position of each id, and per position the next one with the
    // same id (kNone after the last).
    std::unordered_map<int, size_t> first_;
    std::vector<size_t> next_;
};
