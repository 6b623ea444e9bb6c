#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

// Records every log line while it exists (and keeps them off the console).
//
// Failed-check lines are broken contracts: a test declares each one it
// provokes with expectCheck, and the fixture fails the test on every other
// one (checkFaults, read at its tear-down).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<lumen::LogRecord> records() const;
    bool contains(const std::string& fragment) const;
    size_t count(lumen::LogLevel level) const;
    size_t checks() const;  // failed-check lines since the last clear()
    // Forgets the records; the failed-check lines stay for checkFaults.
    void clear();

    // The test provokes exactly `times` failed-check lines from the
    // function in the source file (its base name: "Node.cpp"); the counts
    // of repeated declarations add up.
    void expectCheck(const std::string& file, const std::string& function, size_t times = 1);
    // What breaks the declarations: each failed-check line that none
    // covers, and each declaration whose count was not met.
    std::vector<std::string> checkFaults() const;

private:
    struct Expected {
        std::string file;
        std::string function;
        size_t times;
    };

    mutable std::mutex mutex_;
    std::vector<lumen::LogRecord> records_;
    std::vector<std::string> checkLines_;
    std::vector<Expected> expected_;
};
