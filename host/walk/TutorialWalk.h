#pragma once
#include <vector>

#include "host/walk/WalkStep.h"

// The walk of `--tutorial`: the demo's road into the game, then the
// tutorial battle swapped in as a page of the in-game root (z 4, as the
// guide will at its step 91) and played until its lost panel shows.
class TutorialWalk {
public:
    static constexpr int kPageZ = 4;
    static const char* const kLost;

    static std::vector<WalkStep> steps();
};
