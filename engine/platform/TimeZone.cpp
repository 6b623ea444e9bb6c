/*
 * Sets the process-wide TZ variable and converts Unix seconds to local calendar fields; tzset
 * makes the C library reread the variable.
 */
#include "engine/platform/TimeZone.h"

#include <cstdlib>
#include <cstring>

namespace lumen {

void setTimeZone(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

std::tm localTime(int64_t unixSeconds) {
    std::tm out;
    std::memset(&out, 0, sizeof out);
    time_t t = static_cast<time_t>(unixSeconds);
    localtime_r(&t, &out);
    return out;
}

}  // namespace lumen
