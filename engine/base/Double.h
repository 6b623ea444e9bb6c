#pragma once
#include <cstdint>

#include "engine/base/Boxed.h"

namespace lumen {

// A boxed double-precision number.
using Double = Boxed<double>;

}  // namespace lumen
