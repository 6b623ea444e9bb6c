/*
 * Turns the end of the two named timelines into notifications; any other timeline name posts
 * nothing.
 */
#include "WarScene/MapTranLayer.h"

#include "NotificationNames.h"
#include "engine/core/Engine.h"

void MapTranLayer::onTimelineDone(const std::string& name) {
    const char* posted = name == kOpen ? MAP_TRAN_OPEN_OVER : name == kClose ? MAP_TRAN_SUCEESS : nullptr;
    if (posted != nullptr) lumen::Engine::current()->notifications().post(posted, this);
}
