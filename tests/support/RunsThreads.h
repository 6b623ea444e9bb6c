#pragma once
// The mark of a fixture whose tests run more threads than the engine's: the
// game's service threads, a game server on a thread of its own, a thread
// that posts to the engine. A fixture takes it by deriving from it
// (`class X : public ::testing::Test, protected RunsThreads`) or from a
// marked fixture (`class X : public GameTest`, `using X = GameTest;`).
// CTest labels every suite of a marked fixture "threads" (read from those
// declarations by tests/ThreadLabels.cmake), and the ThreadSanitizer run
// takes exactly the tests of that label.
class RunsThreads {
public:
    // A marked fixture is running its test.
    static bool active();
    // Fails the running test unless a marked fixture runs it; `what` names
    // what started the thread.
    static void expectActive(const char* what);

protected:
    RunsThreads();
    ~RunsThreads();
    RunsThreads(const RunsThreads&) = delete;
    RunsThreads& operator=(const RunsThreads&) = delete;
};
