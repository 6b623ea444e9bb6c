/*
 * Hands work to the engine from a short-lived second thread, joined before returning.
 */
#include "support/ThreadedEngineTest.h"

#include <thread>

void ThreadedEngineTest::postFromThread(std::function<void()> fn) {
    lumen::Engine* target = &engine();
    std::thread other([target, fn] { target->runOnEngineThread(fn); });
    other.join();
}
