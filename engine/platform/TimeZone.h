#pragma once
#include <ctime>
#include <string>

namespace lumen {

// The device's local time zone ("TZ" rules, e.g. "Asia/Shanghai" or
// "CST-8"). Tests fix it; the same-day test and date texts use it.
void setTimeZone(const std::string& zone);
std::tm localTime(int64_t unixSeconds);

}  // namespace lumen
