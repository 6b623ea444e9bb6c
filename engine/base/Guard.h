#pragma once
// The one guard for broken contracts: a failed check logs the source line as
// "<file> function:<func> line:<n>" at error level and returns a safe value.
//
//   LM_GUARD(node != nullptr, false);
//   LM_GUARD(index < count());          // in a void function
#include "engine/platform/Log.h"

#define LM_GUARD(cond, ...)                                  \
    do {                                                     \
        if (!(cond)) {                                       \
            ::lumen::logCheck(__FILE__, __func__, __LINE__); \
            return __VA_ARGS__;                              \
        }                                                    \
    } while (0)

// The same check where there is nothing to return from: logs and goes on.
#define LM_CHECK(cond)                                       \
    do {                                                     \
        if (!(cond)) {                                       \
            ::lumen::logCheck(__FILE__, __func__, __LINE__); \
        }                                                    \
    } while (0)
