/*
 * An empty override: a finished timeline neither removes nor restarts the node.
 */
#include "WarScene/FlyEffect.h"

void FlyEffect::onTimelineDone(const std::string&) {}
