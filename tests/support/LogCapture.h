#pragma once
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

// Records every log line while it exists (and keeps them off the console).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();

    std::vector<lumen::LogRecord> records() const;
    bool contains(const std::string& fragment) const;
    size_t count(lumen::LogLevel level) const;
    size_t checks() const;  // failed-check lines
    void clear();

private:
    mutable std::mutex mutex_;
    std::vector<lumen::LogRecord> records_;
};
