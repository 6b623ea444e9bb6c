#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/input/TouchDispatcher.h"

// One finger down at `from`, moved by each step in turn, and lifted where
// it ends (no steps: a tap).
void drag(lumen::TouchDispatcher& touches, lumen::Point from, const std::vector<lumen::Point>& steps);
