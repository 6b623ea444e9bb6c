/*
 * Folds the system clock into a 32-bit tick; setting the clock back makes the tick smaller.
 */
#include "ServiceBaseLib/CMyUtility.h"

#include <chrono>

uint32_t CMyUtility::GetSysTick() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    int64_t seconds = ms / 1000;
    // The largest result is 1048575 x 1000 + 999 = 1048575999, which fits in 32 bits.
    return static_cast<uint32_t>((seconds % (1 << 20)) * 1000 + ms % 1000);
}
