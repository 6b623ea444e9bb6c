/*
 * Reads the argument list in one left-to-right pass. CommandLine splits each option into a name
 * and a value, parse() checks the value and stores it, and the first bad argument ends the pass
 * with a refusal that carries the reason. Whether a folder was given is checked after the loop,
 * since the options may come in any order.
 */
#include "server/gate/GateOptions.h"

#include <charconv>
#include <utility>

#include "server/base/CommandLine.h"

namespace gameserver {

namespace {

GateOptions failed(std::string why) { return CommandLine::refuse<GateOptions>(std::move(why)); }
}  // namespace

const char* GateOptions::usage() {
    return "usage: gate_server [--port N] (--root DIR | --sample DIR)\n"
           "  --port N       listen on 127.0.0.1:N (0, the default, picks a free port)\n"
           "  --root DIR     serve DIR/gate.json and the packages in DIR/packages/\n"
           "  --sample DIR   serve DIR, first writing the demo root there when it has no gate.json\n"
           "  --help         print this and exit\n"
           "The first line on standard output is \"listening on 127.0.0.1:N\".\n"
           "SIGINT or SIGTERM stops the gate.\n";
}

GateOptions GateOptions::parse(const std::vector<std::string>& args) {
    GateOptions options;
    bool portGiven = false;
    for (size_t k = 0; k < args.size(); ++k) {
        const std::string& arg = args[k];
        // Help ends the pass at once, so "--help --port x" shows the usage, while "--port x
        // --help" has already been refused.
        if (arg == "--help" || arg == "-h") {
            options.action = Action::Help;
            return options;
        }
        std::string name, value;
        if (!CommandLine::next(args, k, {"--port", "--root", "--sample"}, name, value))
            return failed(arg + " needs a value");
        if (name == "--port") {
            // A flag is needed because 0 is a valid port and cannot mean "not given yet".
            if (portGiven) return failed("--port given twice");
            unsigned port = 0;
            const auto [stop, error] = std::from_chars(value.data(), value.data() + value.size(), port);
            // from_chars stops at the first non-digit, so the whole value must be used up: "80a"
            // is refused. 70000 fits an unsigned but would become 4464 in the cast below.
            if (value.empty() || error != std::errc() || stop != value.data() + value.size() || port > 65535)
                return failed("bad port '" + value + "' (0 to 65535)");
            options.port = static_cast<uint16_t>(port);
            portGiven = true;
        } else if (name == "--root" || name == "--sample") {
            // A filled root marks that a folder was given; this holds because an empty value is
            // refused next.
            if (!options.root.empty()) return failed("one --root or --sample only");
            if (value.empty()) return failed(name + " needs a folder");
            options.root = value;
            options.sample = name == "--sample";
        } else {
            return failed("unknown option '" + arg + "'");
        }
    }
    if (options.root.empty()) return failed("--root or --sample is needed");
    return options;
}

}  // namespace gameserver
