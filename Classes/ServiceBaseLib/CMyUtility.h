#pragma once
#include <cstdint>

class CMyUtility {
public:
    // A millisecond tick: (Unix seconds mod 2^20) x 1000 + the milliseconds.
    // It wraps about every 12 days; only differences mean anything.
    static uint32_t GetSysTick();
};
