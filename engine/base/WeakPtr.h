#pragma once
#include "engine/base/Ref.h"

namespace lumen {

// A weak reference: names an object without holding a count on it, and
// reads null from the moment the object's count reaches zero. So a list of
// callback targets can keep an object that its owner may free at any time,
// never call it once freed, and never take a new object that happens to get
// the freed one's address for the old one. Engine-thread objects only.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* obj) { assign(obj); }  // NOLINT: implicit by design
    WeakPtr(const WeakPtr& other) : obj_(other.obj_), link_(other.link_) {
        if (link_ != nullptr) link_->hold();
    }
    WeakPtr(WeakPtr&& other) noexcept : obj_(other.obj_), link_(other.link_) {
        other.obj_ = nullptr;
        other.link_ = nullptr;
    }
    ~WeakPtr() { reset(); }

    WeakPtr& operator=(T* obj) {
        reset();
        assign(obj);
        return *this;
    }
    WeakPtr& operator=(const WeakPtr& other) {
        if (this != &other) {
            if (other.link_ != nullptr) other.link_->hold();
            reset();
            obj_ = other.obj_;
            link_ = other.link_;
        }
        return *this;
    }
    WeakPtr& operator=(WeakPtr&& other) noexcept {
        if (this != &other) {
            reset();
            obj_ = other.obj_;
            link_ = other.link_;
            other.obj_ = nullptr;
            other.link_ = nullptr;
        }
        return *this;
    }

    void reset() {
        if (link_ != nullptr) link_->drop();
        obj_ = nullptr;
        link_ = nullptr;
    }
    // The object while it lives; null once it is freed (or when none was named).
    T* get() const { return link_ != nullptr && link_->alive() ? obj_ : nullptr; }
    // True when it named an object that has been freed since.
    bool expired() const { return link_ != nullptr && !link_->alive(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void assign(T* obj) {
        obj_ = obj;
        link_ = obj != nullptr ? obj->holdWeakLink() : nullptr;
    }

    T* obj_ = nullptr;
    Ref::WeakLink* link_ = nullptr;
};

}  // namespace lumen
