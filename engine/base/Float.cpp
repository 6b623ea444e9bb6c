/*
 * Builds the boxed float through make, which autoreleases it.
 */
#include "engine/base/Float.h"

namespace lumen {

Float* Float::create(float value) { return make<Float>(value); }

}  // namespace lumen
