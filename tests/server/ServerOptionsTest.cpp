/*
 * Checks how command lines become an action, a port and an error text, one table row per command
 * line. Each row is parsed on its own, with its arguments in the trace so a failure shows which
 * one broke.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/ServerOptions.h"

using gameserver::ServerOptions;
using Action = ServerOptions::Action;

TEST(ServerOptionsTest, TheCommandLineIsReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        uint16_t port;
    };
    // The limits sit side by side: 65535 is accepted, 65536 fails. A repeated option, trailing
    // letters or a leading space fail as well.
    const Case cases[] = {
        {{}, Action::Serve, 0},
        {{"--port", "0"}, Action::Serve, 0},
        {{"--port", "4100"}, Action::Serve, 4100},
        {{"--port=65535"}, Action::Serve, 65535},
        {{"--help"}, Action::Help, 0},
        {{"--port", "1", "-h"}, Action::Help, 1},
        {{"--port"}, Action::Fail, 0},
        {{"--port", ""}, Action::Fail, 0},
        {{"--port", "65536"}, Action::Fail, 0},
        {{"--port", "99999999999999999999"}, Action::Fail, 0},
        {{"--port", "-1"}, Action::Fail, 0},
        {{"--port", "12x"}, Action::Fail, 0},
        {{"--port", " 12"}, Action::Fail, 0},
        {{"--port", "1", "--port", "2"}, Action::Fail, 0},
        {{"--verbose"}, Action::Fail, 0},
        {{"4100"}, Action::Fail, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const ServerOptions options = ServerOptions::parse(c.args);
        EXPECT_EQ(options.action, c.action);
        // The port is compared only for rows that serve.
        if (c.action == Action::Serve) {
            EXPECT_EQ(options.port, c.port);
        }
        // An error text must be present exactly when the action is Fail.
        EXPECT_EQ(options.error.empty(), c.action != Action::Fail) << options.error;
    }
}
