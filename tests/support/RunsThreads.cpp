#include "support/RunsThreads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {
int s_marked = 0;  // marked fixtures alive (one per running test)
}

RunsThreads::RunsThreads() {
    ++s_marked;
    // CTest says how it labelled the test: a marked fixture whose suite it
    // did not label would miss the ThreadSanitizer run.
    const char* label = std::getenv("GAME_TEST_LABEL");
    if (label != nullptr && std::strcmp(label, "threads") != 0) {
        ADD_FAILURE() << "this fixture runs threads, but CTest did not label its suite \"threads\": declare the "
                         "fixture as `class X : public Base` or `using X = Base;` (tests/ThreadLabels.cmake "
                         "reads those)";
    }
}

RunsThreads::~RunsThreads() { --s_marked; }

bool RunsThreads::active() { return s_marked > 0; }

void RunsThreads::expectActive(const char* what) {
    if (!active()) {
        ADD_FAILURE() << what << " started threads: its test needs a fixture marked RunsThreads "
                      << "(support/RunsThreads.h), or the ThreadSanitizer run misses it";
    }
}
