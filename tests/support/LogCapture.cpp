/*
 * Takes over the engine's log sink while it exists and sorts what arrives into two lists: every
 * record, and the texts of failed checks. clear() empties only the first, so checkFaults can still
 * compare all failed checks with the declarations made through expectCheck. Lines may be logged
 * from several threads, so one mutex guards both lists and the declarations.
 */
#include "support/LogCapture.h"

namespace {
// The source file's base name and the function of a failed-check line
// ("<path> function:<name> line:<n>").
bool sameSource(const std::string& line, const std::string& file, const std::string& function) {
    // For "engine/base/Array.cpp function:at line:7" the path ends before " function:", its base
    // name is "Array.cpp" and the function is the text between the two markers, "at". A line
    // without both markers matches nothing.
    size_t at = line.find(" function:");
    size_t end = line.find(" line:", at);
    if (at == std::string::npos || end == std::string::npos) return false;
    std::string path = line.substr(0, at);
    size_t slash = path.rfind('/');
    std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t name = at + std::string(" function:").size();
    // Both parts must be equal in full: "MyArray.cpp" does not match "Array.cpp", and a longer
    // function name that starts with "at" does not match "at".
    return base == file && line.compare(name, end - name, function) == 0;
}
}  // namespace

LogCapture::LogCapture() {
    lumen::setLogSink([this](const lumen::LogRecord& record) {
        std::lock_guard<std::mutex> lock(mutex_);
        records_.push_back(record);
        if (record.tag == lumen::kLogTagAssert) checkLines_.push_back(record.text);
    });
}

// The sink's lambda holds this object, so it is taken out before the members it writes to are
// destroyed.
LogCapture::~LogCapture() { lumen::setLogSink(nullptr); }

std::vector<lumen::LogRecord> LogCapture::records() const {
    std::lock_guard<std::mutex> lock(mutex_);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // logging.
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

void LogCapture::expectCheck(const std::string& file, const std::string& function, size_t times) {
    std::lock_guard<std::mutex> lock(mutex_);
    // One entry is kept for each file and function. Two entries of one time each would both count
    // the same two lines and both report a fault, though the total of two was met.
    for (auto& e : expected_) {
        if (e.file == file && e.function == function) {
            e.times += times;  // declared again: that many more
            return;
        }
    }
    expected_.push_back(Expected{file, function, times});
}

std::vector<std::string> LogCapture::checkFaults() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> faults;
    for (const auto& line : checkLines_) {
        bool covered = false;
        // Coverage ignores the count, so a surplus line is not reported here. With one declared
        // and two logged, the loop below reports a single fault, expected 1 and saw 2.
        for (const auto& e : expected_) covered = covered || sameSource(line, e.file, e.function);
        if (!covered) faults.push_back("failed check the test does not expect: " + line);
    }
    for (const auto& e : expected_) {
        size_t seen = 0;
        for (const auto& line : checkLines_) seen += sameSource(line, e.file, e.function) ? 1 : 0;
        if (seen != e.times) {
            faults.push_back("expected " + std::to_string(e.times) + " failed checks from " + e.file + " " +
                             e.function + ", saw " + std::to_string(seen));
        }
    }
    return faults;
}
