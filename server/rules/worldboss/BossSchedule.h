#pragma once
#include <cstdint>

#include <json/value.h>

namespace gameserver {

// When the fights of one boss (a boss_battle row) are open: from
// begin_hour:begin_minute local time for duration_seconds, every day
// (repeat_type 1) or every week on week_day (0 Sunday to 6 Saturday,
// repeat_type 2), on the server's local clock, summer time included.
class BossSchedule {
public:
    explicit BossSchedule(const Json::Value& boss);

    // The start of the latest fight begun at or before `t`; 0 when the row
    // names no day a fight could begin on.
    int64_t lastStart(int64_t t) const;
    // The start of the first fight to begin after `t`; 0 as lastStart.
    int64_t nextStart(int64_t t) const;
    int64_t duration() const { return duration_; }
    // Whether the fight begun at `start` is open at `t`.
    bool open(int64_t start, int64_t t) const { return start != 0 && t >= start && t < start + duration_; }

private:
    // The start on the local day `days` after that of `t` (before it when
    // negative); false when no fight begins that day.
    bool startOn(int64_t t, int days, int64_t& start) const;

    int hour_ = 0;
    int minute_ = 0;
    int64_t duration_ = 0;
    bool weekly_ = false;
    int weekDay_ = 0;
};

}  // namespace gameserver
