#pragma once
#include <functional>

#include "support/EngineTest.h"
#include "support/RunsThreads.h"

// The engine fixture for tests that post to the engine from other threads.
class ThreadedEngineTest : public EngineTest, protected RunsThreads {
protected:
    // Runs `fn` on the engine thread from another thread (posted, then the
    // thread is joined); it runs at the next frame step.
    void postFromThread(std::function<void()> fn);
};
