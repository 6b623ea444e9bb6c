#pragma once
#include <cstdint>

#include "engine/base/Boxed.h"

namespace lumen {

// A boxed single-precision number.
using Float = Boxed<float>;

}  // namespace lumen
