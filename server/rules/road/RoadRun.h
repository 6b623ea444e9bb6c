#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <json/value.h>

#include "server/store/Record.h"
#include "server/store/RoleState.h"

namespace gameserver {

class GameWorld;

// The role's road-to-victory run, kept in its meta under meta::kRoadPrefix
// and the run's own keys (keys::roadRun): the stage reached, the stage
// awarded, the life left and the opponent of the next stage.
class RoadRun {
public:
    // The life a run starts with.
    static constexpr int kLife = 150000;
    // The purpose of the opponent draws (RoleRandom).
    static constexpr const char* kOpponentDraw = "road_opponent";

    static Json::Value get(const RoleState& role, const char* runKey);
    static void set(Record& meta, const char* runKey, const Json::Value& value);

    // True once the role's first run began.
    static bool started(const RoleState& role);
    // Back to stage 0 with a full life and a new opponent.
    static void restart(GameWorld& world, RoleState& role, int64_t account);
    // Draws the next stage's opponent among the other roles; with none, the
    // run has no opponent (account 0, no cards).
    static void drawOpponent(GameWorld& world, RoleState& role, int64_t account);

    // The cards of a role that stand for it as an opponent: the first five
    // of its battle team by team position, their card ids.
    static std::vector<int> opponentCards(const RoleState& rival);

    // The whole run as the client reads it, with its id and account; the
    // resets counted on the local day of `now`.
    static Json::Value record(const RoleState& role, int64_t account, int64_t now);
    // The resets made on the local day of `now`.
    static int resetsOn(const RoleState& role, int64_t now);

private:
    static std::string stored(const char* runKey);
};

}  // namespace gameserver
