#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "ServiceBaseLib/CServiceBase.h"

// Takes every event queued at `service` and gives their payloads as
// records of type T; each must be an event of `type` carrying one record.
template <class T>
std::vector<T> takeQueuedRecords(CServiceBase* service, int32_t type) {
    std::vector<T> records;
    ST_EVENT event;
    while (service->Pump().Pop(event)) {
        EXPECT_EQ(type, event.type);
        T record;
        EXPECT_EQ(sizeof record, static_cast<size_t>(event.length));
        std::memcpy(&record, event.payload, sizeof record);
        records.push_back(record);
    }
    return records;
}
