#pragma once
#include <cstddef>
#include <vector>

#include "engine/base/Ref.h"

namespace lumen {

// An ordered list of retained objects; it never holds null.
class Array : public Ref {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    Array() = default;
    static Array* create();

    size_t count() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    // The element at `index`, or null (with a check line) when out of range.
    Ref* at(size_t index) const;
    template <class T>
    T* at(size_t index) const {
        return as<T>(at(index));
    }
    Ref* last() const { return items_.empty() ? nullptr : items_.back(); }

    // Appending or inserting null is refused and logged; each returns
    // whether the element went in.
    bool append(Ref* obj);
    bool insert(Ref* obj, size_t index);
    bool replaceAt(size_t index, Ref* obj);
    // Removes the first element that is `obj` itself.
    bool remove(Ref* obj);
    bool removeAt(size_t index);
    void clear();

    size_t indexOf(const Ref* obj) const;
    bool contains(const Ref* obj) const { return indexOf(obj) != npos; }

    // Iteration in order, and raw access for in-place sorting (the array
    // keeps its counts, so only permute).
    std::vector<Ref*>::const_iterator begin() const { return items_.begin(); }
    std::vector<Ref*>::const_iterator end() const { return items_.end(); }
    Ref** data() { return items_.data(); }

protected:
    ~Array() override;

private:
    std::vector<Ref*> items_;
};

}  // namespace lumen
