/*
 * Turns the command line into a ServerOptions value whose action tells the caller what to do.
 * Errors are returned as a Fail action with a message, not thrown.
 */
#include "ServerOptions.h"

#include <cctype>
#include <utility>

namespace gameserver {

namespace {
bool readPort(const std::string& text, uint16_t& port) {
    // Five digits reach 99999 at most, so the sum below cannot overflow.
    if (text.empty() || text.size() > 5) return false;
    unsigned long value = 0;
    for (char c : text) {
        // The cast matters: isdigit is undefined for negative char values.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
    }
    if (value > 65535) return false;
    // Written only on success, so a bad text leaves the port as it was.
    port = static_cast<uint16_t>(value);
    return true;
}

ServerOptions failed(std::string why) {
    ServerOptions options;
    options.action = ServerOptions::Action::Fail;
    options.error = std::move(why);
    return options;
}
}  // namespace

const char* ServerOptions::usage() {
    return "usage: game_server [--port N]\n"
           "  --port N   listen on 127.0.0.1:N (0, the default, picks a free port)\n"
           "  --help     print this and exit\n"
           "The first line on standard output is \"listening on 127.0.0.1:N\".\n"
           "SIGINT or SIGTERM stops the server.\n";
}

ServerOptions ServerOptions::parse(const std::vector<std::string>& args) {
    ServerOptions options;
    bool portGiven = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Ends parsing at once: later arguments go unchecked, but an earlier bad one has already
        // failed.
        if (arg == "--help" || arg == "-h") {
            options.action = Action::Help;
            return options;
        }
        std::string value;
        if (arg == "--port") {
            if (k + 1 >= args.size()) return failed("--port needs a number");
            // Steps past the number so the loop does not take it for an option.
            value = args[++k];
        } else if (arg.rfind("--port=", 0) == 0) {
            // Skips the 7 characters of "--port="; with nothing after them, readPort rejects the
            // empty text.
            value = arg.substr(7);
        } else {
            return failed("unknown option '" + arg + "'");
        }
        if (portGiven) return failed("--port given twice");
        if (!readPort(value, options.port)) return failed("bad port '" + value + "' (0 to 65535)");
        portGiven = true;
    }
    return options;
}

}  // namespace gameserver
