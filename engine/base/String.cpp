/*
 * Boxes a text through make, which autoreleases the new object.
 */
#include "engine/base/String.h"

namespace lumen {

String* String::create(const std::string& text) { return make<String>(text); }

}  // namespace lumen
