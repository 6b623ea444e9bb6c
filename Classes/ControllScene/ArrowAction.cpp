/*
 * Restarts the loop timeline whichever one ended, since the name is ignored.
 */
#include "ControllScene/ArrowAction.h"

ArrowAction* ArrowAction::createHand() { return createCCBNodeAndAnmitionmanage("anjianshoushi", "ArrowAction"); }

void ArrowAction::onTimelineDone(const std::string&) { runTimeline(kLoopTimeline); }
