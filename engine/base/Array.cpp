/*
 * Keeps an ordered list in which each stored element carries one retain count, taken on insertion
 * and given back on removal, replacement or clearing. The list is brought up to date before a
 * release, since that may run a destructor that reads it.
 */
#include "engine/base/Array.h"

#include "engine/base/Guard.h"

namespace lumen {

Array* Array::create() { return make<Array>(); }

Array::~Array() { clear(); }

Ref* Array::at(size_t index) const {
    LM_GUARD(index < items_.size(), nullptr);
    return items_[index];
}

bool Array::append(Ref* obj) {
    LM_GUARD(obj != nullptr, false);
    obj->retain();
    items_.push_back(obj);
    return true;
}

bool Array::insert(Ref* obj, size_t index) {
    LM_GUARD(obj != nullptr, false);
    // An index equal to the count is accepted and appends.
    LM_GUARD(index <= items_.size(), false);
    obj->retain();
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), obj);
    return true;
}

bool Array::replaceAt(size_t index, Ref* obj) {
    LM_GUARD(obj != nullptr, false);
    LM_GUARD(index < items_.size(), false);
    // Retained before the old element is released, so putting an object back into its own slot
    // cannot free it.
    obj->retain();
    Ref* old = items_[index];
    items_[index] = obj;
    old->release();
    return true;
}

bool Array::remove(Ref* obj) {
    size_t index = indexOf(obj);
    // A missing object is an ordinary false here, with no check line logged.
    if (index == npos) return false;
    return removeAt(index);
}

bool Array::removeAt(size_t index) {
    LM_GUARD(index < items_.size(), false);
    Ref* old = items_[index];
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
    old->release();
    return true;
}

void Array::clear() {
    // Releasing may run destructors that look at this array: empty it first.
    std::vector<Ref*> old;
    old.swap(items_);
    for (Ref* obj : old) obj->release();
}

size_t Array::indexOf(const Ref* obj) const {
    for (size_t i = 0; i < items_.size(); ++i) {
        if (items_[i] == obj) return i;
    }
    return npos;
}

}  // namespace lumen
