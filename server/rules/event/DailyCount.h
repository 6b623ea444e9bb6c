#pragma once
#include <cstdint>
#include <string>

#include "server/store/Record.h"

namespace gameserver {

// Something a role may do a number of times a local day (GameWorld::
// localDay), kept in its meta as the time it was last done and the count
// of that day.
class DailyCount {
public:
    DailyCount(std::string dateKey, std::string countKey);

    // The time it was last done (0 never) and the count of that local day.
    int64_t last(const Record& meta) const { return meta.seconds(dateKey_.c_str()); }
    int lastDayCount(const Record& meta) const;
    // The count on the local day of `now`: 0 when it was last done on
    // another day.
    int today(const Record& meta, int64_t now) const;
    // Done once more at `now`.
    void add(Record& meta, int64_t now) const;

private:
    std::string dateKey_;
    std::string countKey_;
};

}  // namespace gameserver
