#pragma once
#include <functional>
#include <string>

namespace lumen {

enum class LogLevel { Debug, Error };

// Tags: "game" for the game's own lines, "assert" for failed checks.
extern const char* const kLogTagGame;
extern const char* const kLogTagAssert;

struct LogRecord {
    LogLevel level;
    std::string tag;
    std::string text;
};

// Formats are always literals in our code (the compiler checks them); texts
// that come from data go through `logText` and are never used as a format.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logText(LogLevel level, const std::string& text);
// A failed check: "<file> function:<func> line:<n>" at error level.
void logCheck(const char* file, const char* function, int line);

// Where log lines go. With no sink they are written to standard error; a
// sink (tests install a capture) receives every record instead. Any thread
// may log.
using LogSink = std::function<void(const LogRecord&)>;
void setLogSink(LogSink sink);

}  // namespace lumen
