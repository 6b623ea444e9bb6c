/*
 * Ends an impact effect: announces that a timeline has finished, then detaches the node, which the
 * guard keeps alive meanwhile.
 */
#include "WarScene/BattleEffect.h"

#include "NotificationNames.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

void BattleEffect::onTimelineDone(const std::string&) {
    lumen::RefGuard keep(this);
    lumen::Engine::current()->notifications().post(BATTLEEFFECT_PLAY_OVER_NOTIFICATION);
    detach(true);
}
