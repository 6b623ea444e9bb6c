// The server's request decoding and dispatch: one frame's payload (the
// request text, any bytes) decoded as an action and as a query, each
// answered on a connection that has not logged in, one logged in without a
// role and one logged in with a role, by the handlers the game server
// installs. Every answer is a reply of the request's kind that fits a
// frame (FuzzServer::answer).
#include <cstddef>
#include <cstdint>
#include <string>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/base/ServerCodes.h"
#include "server/network/ConnectionState.h"
#include "server/network/Request.h"
#include "support/FuzzServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The payload of a frame: a frame holds no more.
    if (size > wire::kPayloadMax) return 0;
    fuzz::FuzzServer& server = fuzz::FuzzServer::get();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const uint32_t type : {gameserver::kAction, gameserver::kQuery}) {
        const gameserver::Request request = gameserver::Request::decode(type, 1, text);
        gameserver::ConnectionState guest = server.guest();
        server.answer(request, guest);
        gameserver::ConnectionState newcomer = server.newcomer();
        server.answer(request, newcomer);
        gameserver::ConnectionState player = server.player();
        server.answer(request, player);
    }
    server.endInput(1000);
    return 0;
}
