#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace lumen {

// A boxed int32_t for the engine's containers.
class Integer : public Ref {
public:
    explicit Integer(int32_t value = 0) : value_(value) {}
    static Integer* create(int32_t value);

    int32_t value() const { return value_; }

protected:
    ~Integer() override = default;

private:
    int32_t value_;
};

}  // namespace lumen
