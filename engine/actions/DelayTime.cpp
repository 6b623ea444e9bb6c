/*
 * Takes up time without touching its node, through an empty `update`.
 */
#include "engine/actions/DelayTime.h"

namespace lumen {

DelayTime* DelayTime::create(float seconds) { return make<DelayTime>(seconds); }

}  // namespace lumen
