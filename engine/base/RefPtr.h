/*
 * Owns one retain count on an object through copies, moves and resets. Copying adds a count,
 * moving hands the existing one over, and destruction gives it back by assigning null.
 */
#pragma once
#include <utility>

#include "engine/base/Ref.h"

namespace lumen {

// A retained member: holds one count on its object while set.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    // Adds its own count and does not take over the creator's initial one.
    RefPtr(T* obj) : obj_(obj) {  // NOLINT: implicit by design
        if (obj_ != nullptr) obj_->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.obj_) {}
    RefPtr(RefPtr&& other) noexcept : obj_(other.obj_) { other.obj_ = nullptr; }
    ~RefPtr() { reset(); }

    RefPtr& operator=(T* obj) {
        // Retaining first keeps self-assignment from freeing the object. obj_ is also switched
        // before the old object is released, so its destructor never sees it here.
        if (obj != nullptr) obj->retain();
        T* old = obj_;
        obj_ = obj;
        if (old != nullptr) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& other) { return *this = other.obj_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        // Without this test a self-move would reset the pointer to null.
        if (this != &other) {
            reset();
            obj_ = other.obj_;
            other.obj_ = nullptr;
        }
        return *this;
    }

    void reset() { *this = static_cast<T*>(nullptr); }
    T* get() const { return obj_; }
    T* operator->() const { return obj_; }
    T& operator*() const { return *obj_; }
    explicit operator bool() const { return obj_ != nullptr; }
    bool operator==(const T* other) const { return obj_ == other; }
    bool operator!=(const T* other) const { return obj_ != other; }

private:
    T* obj_ = nullptr;
};

}  // namespace lumen
