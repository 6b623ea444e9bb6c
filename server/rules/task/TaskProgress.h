#pragma once
#include <cstdint>

#include "server/store/RoleEdit.h"

namespace gameserver {

// The one way the rules move the role's task chains on: each chain of
// task.json counts one kind of progress, named by its task type. Counted
// in the caller's edit, saved with it.
class TaskProgress {
public:
    enum Type : int {
        kInstanceWins = 1,     // instance battles won
        kCardLevel = 2,        // the highest level of a card owned
        kDraws = 3,            // cards drawn, ten at once counting ten
        kLoginStreak = 4,      // login days one after another
        kArenaChallenges = 5,  // arena challenges fought
        kStrengthening = 6,    // equipment strengthening steps
        kLoginDays = 101,      // login days altogether
    };

    // `amount` more of a counted kind: instance wins, draws, arena
    // challenges, strengthening steps.
    static void add(RoleEdit& edit, Type type, int amount);
    // The card level chain follows the highest level among the role's
    // cards, after a level-up; it never goes down.
    static void cardLevels(RoleEdit& edit);
    // A login (or the role's creation, its first day) at `now`: on a local
    // day after the last one counted, both login chains count the day; the
    // streak, when a day was missed, starts again at its head at 1.
    static void login(RoleEdit& edit, int64_t now);
};

}  // namespace gameserver
