#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// The command line of game_server: --port N (or --port=N; 0 picks a free
// port) and --help.
class ServerOptions {
public:
    enum class Action { Serve, Help, Fail };

    static ServerOptions parse(const std::vector<std::string>& args);
    static const char* usage();

    Action action = Action::Serve;
    uint16_t port = 0;
    std::string error;  // for Fail
};

}  // namespace gameserver
