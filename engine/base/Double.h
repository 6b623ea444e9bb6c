#pragma once
#include <cstdint>

#include "engine/base/Ref.h"

namespace lumen {

// A boxed double for the engine's containers.
class Double : public Ref {
public:
    explicit Double(double value = 0.0) : value_(value) {}
    static Double* create(double value);

    double value() const { return value_; }

protected:
    ~Double() override = default;

private:
    double value_;
};

}  // namespace lumen
