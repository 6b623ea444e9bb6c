/*
 * Builds the boxed 32-bit integer through make, which autoreleases it.
 */
#include "engine/base/Integer.h"

namespace lumen {

Integer* Integer::create(int32_t value) { return make<Integer>(value); }

}  // namespace lumen
