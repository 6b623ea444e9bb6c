/*
 * Detaches the node, with cleanup, at the step that reaches it.
 */
#include "engine/actions/RemoveSelf.h"

#include "engine/scene/Node.h"

namespace lumen {

RemoveSelf* RemoveSelf::create() { return make<RemoveSelf>(); }
void RemoveSelf::perform() { target_->detach(true); }

}  // namespace lumen
