// game_server: the bundled game server. Answers the kinds that have rules
// from its store (--data) and the others with their fixed answers, prints "listening on
// 127.0.0.1:N" as its first line, serves until SIGINT or SIGTERM, and exits 0.
// It exits 2 on a bad command line and 1 when the store, the tables, the
// seed file (--seed) or the gift codes (--gift-codes) cannot be used,
// before it listens.
#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include <asio/signal_set.hpp>

#include "server/battle/TimerPacer.h"
#include "server/network/GameServer.h"
#include "server/network/ServerOptions.h"
#include "server/rules/GameRules.h"
#include "server/rules/event/GiftCodeFile.h"
#include "server/rules/fixed/FixedAnswers.h"
#include "server/rules/login/RoleSeed.h"

using gameserver::GameServer;
using gameserver::ServerOptions;

int main(int argc, char** argv) {
    const ServerOptions options = ServerOptions::parse(std::vector<std::string>(argv + 1, argv + argc));
    if (options.action == ServerOptions::Action::Help) {
        std::fputs(ServerOptions::usage(), stdout);
        return 0;
    }
    if (options.action == ServerOptions::Action::Fail) {
        std::fprintf(stderr, "game_server: %s\n%s", options.error.c_str(), ServerOptions::usage());
        return 2;
    }
    try {
        gameserver::GameWorld world;
        std::string error;
        const std::string tables = options.tablesDir.empty() ? gameserver::GameTables::defaultDir() : options.tablesDir;
        if (!world.open(options.dataDir, tables, error)) {
            std::fprintf(stderr, "game_server: %s\n", error.c_str());
            return 1;
        }
        gameserver::RoleSeed seed;
        if (!options.seedFile.empty() && (!gameserver::RoleSeed::load(options.seedFile, world.tables(), seed, error) ||
                                          !seed.makeOthers(world, error))) {
            std::fprintf(stderr, "game_server: %s\n", error.c_str());
            return 1;
        }
        std::vector<gameserver::Store::GiftCode> codes;
        if (!options.giftCodesFile.empty() &&
            (!gameserver::GiftCodeFile::load(options.giftCodesFile, world.tables(), codes, error) ||
             !world.store().replaceGiftCodes(codes))) {
            std::fprintf(stderr, "game_server: %s\n",
                         error.empty() ? "the gift codes cannot be stored" : error.c_str());
            return 1;
        }
        GameServer server(options.port, options.maxConnections);
        gameserver::installFixedAnswers(server.handlers());
        gameserver::TimerPacer pacer(server.context(), options.battlePace);
        gameserver::StageLink link;
        link.pacer = &pacer;
        link.push = [&server](uint64_t connection, int kind, const Json::Value& data) {
            return server.push(connection, kind, data);
        };
        link.connectionsOf = [&server](int64_t account) { return server.connectionsOf(account); };
        gameserver::installGameRules(server.handlers(), world, seed, link);
        asio::signal_set signals(server.context(), SIGINT, SIGTERM);
        signals.async_wait([&server](const asio::error_code& error, int) {
            if (!error) server.stop();
        });
        std::printf("listening on 127.0.0.1:%u\n", static_cast<unsigned>(server.port()));
        std::fflush(stdout);
        server.run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "game_server: %s\n", e.what());
        return 1;
    }
    return 0;
}
