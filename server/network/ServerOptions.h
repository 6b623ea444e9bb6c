#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// The command line of game_server: --port N (0 picks a free port), --data
// DIR (the folder of the store, made when missing), --tables DIR (the game
// tables), --max-connections N (the clients served at once, 1 or more),
// --seed FILE (records every new role gets: RoleSeed, read at start-up),
// --battle-pace F (each battle action is followed for F times its
// duration: 1 real time, 0 a whole stage at once), --gift-codes FILE (the
// gift codes the store keeps from then on: GiftCodeFile, read at start-up),
// each also as --name=value, and --help.
class ServerOptions {
public:
    enum class Action { Serve, Help, Fail };

    static constexpr size_t kDefaultMaxConnections = 1024;

    static ServerOptions parse(const std::vector<std::string>& args);
    static const char* usage();

    Action action = Action::Serve;
    uint16_t port = 0;
    size_t maxConnections = kDefaultMaxConnections;
    std::string dataDir = "game_data";
    std::string tablesDir;      // empty: the tables of the source tree
    std::string seedFile;       // empty: new roles get only what they start with
    double battlePace = 1;      // the factor of every action's duration
    std::string giftCodesFile;  // empty: the gift codes kept in the store stay
    std::string error;          // for Fail
};

}  // namespace gameserver
