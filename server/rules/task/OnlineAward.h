#pragma once
#include <cstdint>

#include <json/value.h>

#include "server/store/GameTables.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleState.h"

namespace gameserver {

// The online award: the chain of online_award rows, each taken once its
// online_time has passed since the login or the last award taken. The
// chain starts again at its first row on each local day.
class OnlineAward {
public:
    struct Waiting {
        const Json::Value* row = nullptr;  // the online_award row; null when none is left today
        int64_t since = 0;                 // the time its wait counts from
    };

    // The award waiting at `now`. On a local day after the one the chain
    // was started on, that is the first row, waited for since the day
    // began.
    static Waiting at(const RoleState& role, const GameTables& tables, int64_t now);
    // The seconds of the wait left at `now`; 0 when the award can be taken
    // or none is left.
    static int secondsLeft(const Waiting& waiting, int64_t now);

    // A login at `now`: the award waiting is waited for from now.
    static void login(RoleEdit& edit, int64_t now);
    // The award waiting was taken at `now`: the row it leads to waits next.
    static void taken(RoleEdit& edit, const Json::Value& row, int64_t now);

private:
    static void wait(RoleEdit& edit, int id, int64_t now);
};

}  // namespace gameserver
