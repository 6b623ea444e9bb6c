/*
 * Turns the program's arguments into a ServerOptions, starting from the defaults of the header and
 * overwriting a field once its value has passed its check. The parse walks the arguments from left
 * to right and stops at the first mistake or at a help option. Numbers and paces go through small
 * readers that write their result only on success; the options naming a path share one table and
 * one branch.
 */
#include "server/network/ServerOptions.h"

#include <cctype>
#include <set>
#include <string>
#include <utility>

#include "server/base/CommandLine.h"

namespace gameserver {

namespace {
// A decimal number from `least` to `most` (at most 10 digits, no sign).
bool readNumber(const std::string& text, unsigned long long least, unsigned long long most,
                unsigned long long& number) {
    // Ten digits stay below 10000000000, so the sum below cannot overflow 64 bits and the range
    // check sees the true value. Leading zeros are accepted: "0080" reads as 80.
    if (text.empty() || text.size() > 10) return false;
    unsigned long long value = 0;
    for (char c : text) {
        // The cast matters where char is signed: isdigit is undefined for a negative value, which
        // a byte of non-ASCII text would give.
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        value = value * 10 + static_cast<unsigned long long>(c - '0');
    }
    if (value < least || value > most) return false;
    number = value;
    return true;
}

// The largest 32-bit signed integer. It has ten digits, so it still passes the length limit of
// readNumber.
constexpr unsigned long long kMostConnections = 2147483647;

// A pace: digits with at most one point, from 0 to 1000.
bool readPace(const std::string& text, double& pace) {
    // A lone point has no digit and would make std::stod throw. "5." and ".5" pass and read as 5
    // and 0.5.
    if (text.empty() || text.size() > 12 || text == ".") return false;
    bool point = false;
    for (char c : text) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    }
    // At least one digit and at most one point are certain here, and 12 characters cannot leave
    // the range of a double, so this does not throw.
    const double value = std::stod(text);
    if (value > 1000) return false;
    pace = value;
    return true;
}

// The options that name a folder or a file.
struct PathOption {
    const char* name;
    const char* what;
    // A pointer to the member to fill, so one branch of parse() can store any of these paths.
    std::string ServerOptions::*field;
};
constexpr PathOption kPathOptions[] = {{"--data", "folder", &ServerOptions::dataDir},
                                       {"--tables", "folder", &ServerOptions::tablesDir},
                                       {"--seed", "file", &ServerOptions::seedFile},
                                       {"--gift-codes", "file", &ServerOptions::giftCodesFile}};

// Null tells parse() that the name is no path option, which leads to its last branch.
const PathOption* pathOption(const std::string& name) {
    for (const PathOption& option : kPathOptions)
        if (name == option.name) return &option;
    return nullptr;
}

ServerOptions failed(std::string why) { return CommandLine::refuse<ServerOptions>(std::move(why)); }
}  // namespace

const char* ServerOptions::usage() {
    // The defaults in this text are typed by hand; changing an initialiser in the header means
    // changing them here too.
    return "usage: game_server [--port N] [--data DIR] [--tables DIR] [--max-connections N] [--seed FILE]\n"
           "                   [--battle-pace F] [--gift-codes FILE]\n"
           "  --port N               listen on 127.0.0.1:N (0, the default, picks a free port)\n"
           "  --data DIR             keep the accounts and roles in DIR/game.db (default game_data)\n"
           "  --tables DIR           read the game tables from DIR (default: the packaged ones)\n"
           "  --max-connections N    serve at most N clients at once (default 1024); a client\n"
           "                         past them is disconnected at once\n"
           "  --seed FILE            add the cards, items and equipment of the JSON file FILE to every\n"
           "                         role created, e.g. {\"cards\": [{\"type\": 10013, \"level\": 30}],\n"
           "                         \"items\": [{\"type\": 39, \"count\": 2}]}; checked at start\n"
           "  --battle-pace F        play every battle action for F times its duration (default 1;\n"
           "                         0 sends a whole stage at once, 0.25 four times as fast)\n"
           "  --gift-codes FILE      the gift codes become those of the JSON file FILE, e.g.\n"
           "                         {\"gift_codes\": [{\"code\": \"100200300400\", \"drops\": [205, 206]}]}\n"
           "                         (drop_object rows); checked at start. Without it the codes\n"
           "                         kept in DIR stay\n"
           "  --help                 print this and exit\n"
           "The first line on standard output is \"listening on 127.0.0.1:N\".\n"
           "SIGINT or SIGTERM stops the server.\n";
}

// The order of arguments decides what is reported: "--help --port x" shows the help, "--port x
// --help" fails on the port.
ServerOptions ServerOptions::parse(const std::vector<std::string>& args) {
    ServerOptions options;
    bool portGiven = false, limitGiven = false, paceGiven = false;
    std::set<std::string> pathsGiven;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        if (arg == "--help" || arg == "-h") {
            options.action = Action::Help;
            return options;
        }
        std::string name, value;
        // The listed names are those that take a value, and each is handled by a branch below or
        // by a row of kPathOptions. A new option needs both.
        if (!CommandLine::next(
                args, k,
                {"--port", "--data", "--tables", "--max-connections", "--seed", "--battle-pace", "--gift-codes"}, name,
                value))
            return failed(arg + " needs a value");
        if (name == "--port") {
            // A flag is needed because an explicit "--port 0" looks just like the default.
            if (portGiven) return failed("--port given twice");
            unsigned long long port = 0;
            // The upper bound keeps the cast below lossless: 65536 is refused here instead of
            // wrapping to 0.
            if (!readNumber(value, 0, 65535, port)) return failed("bad port '" + value + "' (0 to 65535)");
            options.port = static_cast<uint16_t>(port);
            portGiven = true;
        } else if (name == "--max-connections") {
            if (limitGiven) return failed("--max-connections given twice");
            unsigned long long limit = 0;
            if (!readNumber(value, 1, kMostConnections, limit))
                return failed("bad connection limit '" + value + "' (1 to " + std::to_string(kMostConnections) + ")");
            options.maxConnections = static_cast<size_t>(limit);
            limitGiven = true;
        } else if (name == "--battle-pace") {
            if (paceGiven) return failed("--battle-pace given twice");
            if (!readPace(value, options.battlePace)) return failed("bad battle pace '" + value + "' (0 to 1000)");
            paceGiven = true;
        } else if (const PathOption* path = pathOption(name)) {
            // insert() reports false in `second` when the name is already in the set, so one set
            // finds repeats of the path options.
            if (!pathsGiven.insert(name).second) return failed(name + " given twice");
            // An empty value comes from a form such as "--seed=". Stored, it would look the same
            // as an option never given.
            if (value.empty()) return failed(name + " needs a " + path->what);
            options.*(path->field) = value;
        } else {
            return failed("unknown option '" + arg + "'");
        }
    }
    return options;
}

}  // namespace gameserver
