#pragma once
#include <functional>
#include <string>

#include "engine/base/Ref.h"

// What the host prints of a battle: each record the battle's push queue
// takes in (an action with its targets, a stage result, the final result
// with what it gave) as it arrives, and, while the battle page is in the
// game, each change of its state but the back and forth between playing an
// action and waiting for the next. One watch at a time.
class BattleWatch {
public:
    using Print = std::function<void(const std::string& line)>;

    explicit BattleWatch(Print print);
    ~BattleWatch();
    BattleWatch(const BattleWatch&) = delete;
    BattleWatch& operator=(const BattleWatch&) = delete;

    // After a frame: prints the page's state when it changed.
    void look();
    // The actions the battles' queues took in, in all.
    int actionsArrived() const { return actions_; }

    // One line for a record of the push queue ("" for an unknown one).
    static std::string describe(lumen::Ref* record);
    static std::string stateName(int state);
    // Whether a page going from `previous` to `state` only goes on playing:
    // every action goes from waiting to playing and back, and the records say it.
    static bool playingOn(int state, int previous);

private:
    void arrived(lumen::Ref* record);

    Print print_;
    bool watching_ = false;
    int state_ = -1;
    int actions_ = 0;
};
