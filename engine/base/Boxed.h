#pragma once
#include "engine/base/Ref.h"

namespace lumen {

// A boxed number for the engine's containers. Each instantiation is its own
// exact type, so as<Integer> does not match a Float.
template <class T>
class Boxed : public Ref {
public:
    explicit Boxed(T value = T()) : value_(value) {}
    static Boxed* create(T value) { return make<Boxed>(value); }

    T value() const { return value_; }

protected:
    ~Boxed() override = default;

private:
    T value_;
};

}  // namespace lumen
