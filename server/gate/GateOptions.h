#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace gameserver {

// The command line of gate_server: --port N (0, the default, picks a free
// port), --root DIR (the folder of "gate.json" and packages/), or instead
// --sample DIR (that folder, first filled with the demo root when it has no
// "gate.json"), each also as --name=value, and --help.
class GateOptions {
public:
    enum class Action { Serve, Help, Fail };

    static GateOptions parse(const std::vector<std::string>& args);
    static const char* usage();

    Action action = Action::Serve;
    uint16_t port = 0;
    std::string root;
    bool sample = false;  // root came from --sample
    std::string error;    // for Fail
};

}  // namespace gameserver
