/*
 * Fades to 0, replacing the captured start opacity with 255 after the base start.
 */
#include "engine/actions/FadeOut.h"

namespace lumen {

FadeOut* FadeOut::create(float seconds) { return make<FadeOut>(seconds); }

void FadeOut::startWithTarget(Node* target) {
    FadeTo::startWithTarget(target);
    from_ = 255;
}

}  // namespace lumen
