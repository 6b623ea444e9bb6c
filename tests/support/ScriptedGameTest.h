#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "engine/base/Ref.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"

// The game connected over loopback to the test-mode game server (every kind
// answered {"ret": 0} or with the fixed sample player unless a test scripts
// its reply), with the in-game root as the current screen and what it asks
// on entering answered. The newbie-guide value is scripted as finished, so
// no guide lies over the screens.
class ScriptedGameTest : public GameTest {
public:
    // Alerts waiting in the alert queue.
    static size_t alerts();
    // The reward popups open on the in-game root: (z, drop objects shown).
    static std::vector<std::pair<int, size_t>> rewardPopups();
    // What a post carried: "-" for nothing, the number of a boxed integer,
    // "object" for anything else.
    static std::string describe(lumen::Ref* payload);

protected:
    void SetUp() override;

    // The kind (its number as sent) is answered with this "data" from now on.
    void script(uint32_t frameType, int kind, const std::string& data);
    // Runs frames until every request sent has its reply handled; false
    // when one stays unanswered.
    bool settle();
    // The "params" of the requests of the kind the server received, in order.
    std::vector<Json::Value> paramsOf(uint32_t frameType, int kind) const;

    gameserver::TestGameServer server_;
};
