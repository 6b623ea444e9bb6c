/*
 * Pairs a list, which keeps insertion order and one retain count per entry, with a hash index of
 * iterators into it. The two must change together. Storing iterators works because a list keeps
 * them valid while other entries come and go.
 */
#include "engine/base/Dictionary.h"

#include "engine/base/Guard.h"

namespace lumen {

Dictionary* Dictionary::create() { return make<Dictionary>(); }

std::string Dictionary::key(int id) { return std::to_string(id); }

Dictionary::~Dictionary() { clear(); }

bool Dictionary::set(const std::string& key, Ref* obj) {
    LM_GUARD(obj != nullptr, false);
    obj->retain();
    Ref* old = nullptr;
    auto found = index_.find(key);
    if (found != index_.end()) {
        old = found->second->second;
        entries_.erase(found->second);
        index_.erase(found);
    }
    entries_.emplace_back(key, obj);
    index_[key] = std::prev(entries_.end());
    // Released last, when list and index agree again, so a destructor that reads this dictionary
    // finds the new entry.
    if (old != nullptr) old->release();
    return true;
}

Ref* Dictionary::get(const std::string& key) const {
    auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second->second;
}

bool Dictionary::remove(const std::string& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return false;
    Ref* old = found->second->second;
    entries_.erase(found->second);
    index_.erase(found);
    old->release();
    return true;
}

void Dictionary::clear() {
    std::list<Entry> old;
    old.swap(entries_);
    // After the swap these iterators point into `old`, so the index is emptied before any release
    // can run code.
    index_.clear();
    for (auto& entry : old) entry.second->release();
}

std::vector<std::string> Dictionary::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& entry : entries_) out.push_back(entry.first);
    return out;
}

}  // namespace lumen
