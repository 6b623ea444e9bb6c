#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace lumen {

// A boxed float for the engine's containers.
class Float : public Ref {
public:
    explicit Float(float value = 0.0f) : value_(value) {}
    static Float* create(float value);

    float value() const { return value_; }

protected:
    ~Float() override = default;

private:
    float value_;
};

}  // namespace lumen
