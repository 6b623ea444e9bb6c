#pragma once
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace lumen {

// Base of every engine and game object: an intrusive reference count.
// A new object starts with a count of 1 owned by its creator; `autorelease`
// hands that count to the frame's pool, which releases it at the end of the
// frame step. The object is deleted when the count reaches zero.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned refCount() const { return refCount_; }

    // Links to engine services that hold this object without retaining it
    // (timers, observers, running actions, touch and key handlers). The destructor drops them, so a
    // freed object is never called back.
    enum Link : uint8_t { kScheduled = 1, kObserving = 2, kActing = 4, kTouch = 8 };
    void markLinked(Link l) { links_ |= l; }

    // What the weak references to this object share (WeakPtr.h): made on
    // the first one, told the moment the count reaches zero.
    class WeakLink;
    // The link, held once more for the caller.
    WeakLink* holdWeakLink();

protected:
    Ref() = default;
    virtual ~Ref();

private:
    unsigned refCount_ = 1;
    uint8_t links_ = 0;
    WeakLink* weak_ = nullptr;  // null until a weak reference is made
};

// Whether the object still lives. It is cleared when the count reaches
// zero, before any destructor runs, so a weak reference never hands out an
// object that is being destroyed. The object holds it once while it has it;
// the last holder deletes it.
class Ref::WeakLink {
public:
    bool alive() const { return alive_; }
    void hold() { ++holders_; }
    void drop() {
        if (--holders_ == 0) delete this;
    }

private:
    friend class Ref;
    explicit WeakLink(bool alive) : alive_(alive) {}
    ~WeakLink() = default;

    bool alive_;
    unsigned holders_ = 1;
};

// Creates an autoreleased object: the usual factory of engine objects.
template <class T, class... Args>
T* make(Args&&... args) {
    T* obj = new T(static_cast<Args&&>(args)...);
    obj->autorelease();
    return obj;
}

// Exact type test that accepts null: as<String>(value) is the boxed string or
// null; a subclass does not match.
template <class T>
T* as(Ref* obj) {
    if (obj == nullptr || typeid(*obj) != typeid(T)) return nullptr;
    return static_cast<T*>(obj);
}

template <class T>
T* as(std::nullptr_t) {
    return nullptr;
}

template <class T>
const T* as(const Ref* obj) {
    if (obj == nullptr || typeid(*obj) != typeid(T)) return nullptr;
    return static_cast<const T*>(obj);
}

}  // namespace lumen
