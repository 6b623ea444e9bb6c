#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// The command line of game_server: --port N (0 picks a free port), --data
// DIR (the folder of the store, made when missing), --tables DIR (the game
// tables), each also as --name=value, and --help.
class ServerOptions {
public:
    enum class Action { Serve, Help, Fail };

    static ServerOptions parse(const std::vector<std::string>& args);
    static const char* usage();

    Action action = Action::Serve;
    uint16_t port = 0;
    std::string dataDir = "game_data";
    std::string tablesDir;  // empty: the tables of the source tree
    std::string error;      // for Fail
};

}  // namespace gameserver
