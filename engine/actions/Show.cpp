/*
 * Each action makes one setVisible call on its target, with the value fixed by the class.
 */
#include "engine/actions/Show.h"

#include "engine/scene/Node.h"

namespace lumen {

Show* Show::create() { return make<Show>(); }
void Show::perform() { target_->setVisible(true); }

Hide* Hide::create() { return make<Hide>(); }
void Hide::perform() { target_->setVisible(false); }

}  // namespace lumen
