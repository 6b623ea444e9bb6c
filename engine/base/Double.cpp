/*
 * Builds the boxed double through make, which autoreleases it.
 */
#include "engine/base/Double.h"

namespace lumen {

Double* Double::create(double value) { return make<Double>(value); }

}  // namespace lumen
