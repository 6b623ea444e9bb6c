/*
 * Turns printf-style calls, ready texts and failed checks into records and hands each to the
 * installed sink, or writes it to standard error when there is none. The formatted calls build
 * their text in `vformat`; every line then passes through `emit`, which reads the sink slot that
 * `setLogSink` fills. One mutex guards that slot, so one thread may log while another replaces the
 * sink.
 */
#include "engine/platform/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace lumen {

const char* const kLogTagGame = "game";
const char* const kLogTagAssert = "assert";

namespace {

std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}

void emit(LogLevel level, const char* tag, std::string text) {
    LogRecord record{level, tag, std::move(text)};
    LogSink sink;
    {
        std::lock_guard<std::mutex> lock(logMutex());
        // The sink is copied under the lock and called after its release, so a sink may itself log
        // or call `setLogSink` without deadlock. A record already under way can still reach the
        // sink just replaced.
        sink = sinkSlot();
        if (!sink) {
            std::fprintf(stderr, "%c/%s: %s\n", level == LogLevel::Error ? 'E' : 'D', tag, record.text.c_str());
            return;
        }
    }
    sink(record);
}

// The callers' formats are literals, checked where they are written.
__attribute__((format(printf, 1, 0))) std::string vformat(const char* format, va_list args) {
    // Most lines fit a small buffer: one formatting pass, no allocation
    // beyond the text's own.
    char small[256];
    va_list copy;
    // Formatting uses up an argument list, so the first pass gets a copy and `args` stays fresh
    // for the second.
    va_copy(copy, args);
    int needed = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    if (needed <= 0) return std::string();
    // The count excludes the terminator: 255 characters fit the 256 bytes, 256 need the second
    // pass with 257.
    if (static_cast<size_t>(needed) < sizeof small) return std::string(small, static_cast<size_t>(needed));
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    return std::string(buffer.data(), static_cast<size_t>(needed));
}

}  // namespace

void logDebug(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(LogLevel::Debug, kLogTagGame, std::move(text));
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = vformat(format, args);
    va_end(args);
    emit(LogLevel::Error, kLogTagGame, std::move(text));
}

void logText(LogLevel level, const std::string& text) { emit(level, kLogTagGame, text); }

void logCheck(const char* file, const char* function, int line) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%s function:%s line:%d", file, function, line);
    emit(LogLevel::Error, kLogTagAssert, buffer);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    sinkSlot() = std::move(sink);
}

}  // namespace lumen
