#pragma once
// What the bundled server's fuzz targets share: the handlers the game
// server installs (its fixed answers and the game's rules) on a store in a
// folder of the process's own, read at a fixed time; three connections to
// send requests on (a guest that has not logged in, a newcomer logged in
// without a role, and a player logged in with a role seeded once with
// cards, equipment, items and chips); and the server's and the engine's
// logs silenced (FUZZ_LOG=1 keeps them, for reading a reproducer).
//
// Every input starts from the same place: the player's role is put back
// as it was made before each use that follows an action done on it, and
// the store is made anew when the newcomer got a role or every so many
// inputs, since logins with new tickets add accounts.
#include <cstdint>
#include <memory>
#include <string>

#include <json/value.h>

#include "server/network/ConnectionState.h"
#include "server/network/Request.h"
#include "server/store/RoleState.h"

namespace fuzz {

class FuzzServer {
public:
    static FuzzServer& get();

    gameserver::ConnectionState guest();
    gameserver::ConnectionState newcomer();
    // Puts the role back as it was made first, when an action was done on
    // it since.
    gameserver::ConnectionState player();

    // The player's role as it was made, and as the world keeps it now.
    const gameserver::RoleState& madeRole() const;
    const gameserver::RoleState& playerRole();

    // The "data" of the reply the server sends to the request on the
    // connection, read back; aborts when the reply is not what every reply
    // must be: one frame's worth of UTF-8 JSON {"action_type", "params",
    // "data": {"ret": int}}, of the request's kind (0 when it has none),
    // the reply room lifted again after it.
    Json::Value answer(const gameserver::Request& request, gameserver::ConnectionState& connection);
    // {"action_type": kind, "params": params} with the params text as it is.
    static std::string requestText(int kind, const std::string& params);

    // After each input: the store made anew when the newcomer has a role
    // now, or every `every` inputs.
    void endInput(unsigned every);

private:
    struct World;
    FuzzServer();
    void open();
    static void closeAtExit();

    std::unique_ptr<World> world_;
    unsigned inputs_ = 0;
    bool playerActed_ = false;
};

// Aborts with the message when `holds` is false: a finding.
void expect(bool holds, const char* what);

}  // namespace fuzz
