#pragma once
#include <cstdint>

#include "engine/base/Boxed.h"

namespace lumen {

// A boxed 32-bit signed integer.
using Integer = Boxed<int32_t>;

}  // namespace lumen
