#include "support/LogCapture.h"

LogCapture::LogCapture() {
    lumen::setLogSink([this](const lumen::LogRecord& record) {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
    });
}

LogCapture::~LogCapture() { lumen::setLogSink(nullptr); }

std::vector<lumen::LogRecord> LogCapture::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return records_;
}

bool LogCapture::contains(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& r : records_) {
        if (r.text.find(fragment) != std::string::npos) return true;
    }
    return false;
}

size_t LogCapture::count(lumen::LogLevel level) const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& r : records_) n += r.level == level ? 1 : 0;
    return n;
}

size_t LogCapture::checks() const {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t n = 0;
    for (const auto& r : records_) n += r.tag == lumen::kLogTagAssert ? 1 : 0;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    records_.clear();
}
