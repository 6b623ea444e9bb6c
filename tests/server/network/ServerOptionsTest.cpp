/*
 * Passes argument lists to ServerOptions::parse and checks the resulting action, values and error
 * text. Parsing does not stop the program or throw: it returns Serve, Help or Fail, and a caller
 * has to look at the action before using the values. Options that take a value accept it as the
 * next argument or after an equals sign, and the tests refuse missing or empty values, repeated
 * options and unknown names.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/network/ServerOptions.h"

using gameserver::ServerOptions;
using Action = ServerOptions::Action;

// Help may follow a valid port and still wins. The port is compared just when the server is to
// start, so the number in the other rows has no effect.
TEST(ServerOptionsTest, TheCommandLineIsReadOrRefused) {
    struct Case {
        std::vector<std::string> args;
        Action action;
        uint16_t port;
    };
    // The borders are 65535, the largest 16-bit port, and 65536. The value with twenty nines
    // exceeds even 64 bits, so it must be refused and not wrapped around. A leading space or
    // trailing letter, which the C number functions would let pass, is refused too.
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
        if (c.action == Action::Serve) {
            EXPECT_EQ(options.port, c.port);
        }
        // An error text is present exactly when parsing failed, so neither Serve nor Help may
        // leave one behind.
        EXPECT_EQ(options.error.empty(), c.action != Action::Fail) << options.error;
    }
}

TEST(ServerOptionsTest, TheConnectionLimitIsOneOrMore) {
    EXPECT_EQ(ServerOptions::parse({}).maxConnections, 1024u);
    struct Case {
        std::vector<std::string> args;
        // 0 can stand for a refusal because it is not a valid limit itself.
        size_t limit;  // 0: refused
    };
    // The largest limit is 2^31 - 1 = 2147483647, the greatest 32-bit signed int; one more is
    // refused. The last row shows that mixing the two spellings still counts as giving the option
    // twice.
    const Case cases[] = {
        {{"--max-connections", "2"}, 2},
        {{"--max-connections=1"}, 1},
        {{"--max-connections", "2147483647"}, 2147483647},
        {{"--max-connections", "0"}, 0},
        {{"--max-connections", "-1"}, 0},
        {{"--max-connections", "2147483648"}, 0},
        {{"--max-connections", "99999999999"}, 0},
        {{"--max-connections", "x"}, 0},
        {{"--max-connections", ""}, 0},
        {{"--max-connections"}, 0},
        {{"--max-connections", "3", "--max-connections=4"}, 0},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const ServerOptions options = ServerOptions::parse(c.args);
        if (c.limit == 0) {
            EXPECT_EQ(options.action, Action::Fail);
        } else {
            // Stops the test if parsing failed, since the limit means nothing then and comparing
            // it would only hide the error text.
            ASSERT_EQ(options.action, Action::Serve) << options.error;
            EXPECT_EQ(options.maxConnections, c.limit);
        }
    }
}

TEST(ServerOptionsTest, TheStoreAndTheTablesHaveTheirFolders) {
    ServerOptions defaults = ServerOptions::parse({});
    EXPECT_EQ(defaults.dataDir, "game_data");
    EXPECT_EQ(defaults.tablesDir, "");  // the packaged tables

    // Both spellings are mixed with a third option, and the space in the path must survive, since
    // each argument is taken whole.
    ServerOptions given = ServerOptions::parse({"--data", "/tmp/a b", "--tables=/srv/json", "--port=7"});
    ASSERT_EQ(given.action, Action::Serve) << given.error;
    EXPECT_EQ(given.dataDir, "/tmp/a b");
    EXPECT_EQ(given.tablesDir, "/srv/json");
    EXPECT_EQ(given.port, 7);

    // --datum=x shares its first letters with --data and must not be taken for an abbreviation of
    // it.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--data"}, {"--data="}, {"--tables", ""}, {"--data", "a", "--data", "b"}, {"--datum=x"}}) {
        EXPECT_EQ(ServerOptions::parse(bad).action, Action::Fail) << bad[0];
    }
}

TEST(ServerOptionsTest, TheSeedFileIsNamedOnce) {
    EXPECT_EQ(ServerOptions::parse({}).seedFile, "");  // no seed
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--seed", "demo seed.json"}, {"--seed=demo seed.json"}}) {
        const ServerOptions options = ServerOptions::parse(args);
        ASSERT_EQ(options.action, Action::Serve) << options.error;
        EXPECT_EQ(options.seedFile, "demo seed.json");
    }
    // The forms without a value and with an empty one are refused alike. Naming a seed file twice
    // is an error, and the last one does not simply win.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"--seed"}, {"--seed="}, {"--seed", ""}, {"--seed", "a.json", "--seed=b.json"}}) {
        const ServerOptions options = ServerOptions::parse(bad);
        EXPECT_EQ(options.action, Action::Fail) << bad.back();
        // The message must name the option, so that a user who gave several can tell which one was
        // wrong.
        EXPECT_NE(options.error.find("--seed"), std::string::npos) << options.error;
    }
}

TEST(ServerOptionsTest, TheGiftCodesFileIsItsOwnOption) {
    // Given together, each path must land in its own field, which would fail if one option
    // overwrote the other.
    const ServerOptions both = ServerOptions::parse({"--seed", "seed.json", "--gift-codes=codes.json"});
    ASSERT_EQ(both.action, Action::Serve) << both.error;
    EXPECT_EQ(both.seedFile, "seed.json");
    EXPECT_EQ(both.giftCodesFile, "codes.json");
    EXPECT_EQ(ServerOptions::parse({}).giftCodesFile, "");  // the stored codes stay
    const ServerOptions twice = ServerOptions::parse({"--gift-codes", "a.json", "--gift-codes", "b.json"});
    EXPECT_EQ(twice.action, Action::Fail);
    EXPECT_NE(twice.error.find("--gift-codes given twice"), std::string::npos) << twice.error;
}

TEST(ServerOptionsTest, TheBattlePaceIsAFactorFromZero) {
    EXPECT_EQ(ServerOptions::parse({}).battlePace, 1.0);
    struct Case {
        std::vector<std::string> args;
        // A negative number can mark a refusal because the accepted range starts at 0, and 0
        // itself is a valid pace.
        double pace;  // -1: refused
    };
    // The range ends at 1000, so 1001 is refused. Only plain decimals count: 1e3 is refused
    // although it equals the allowed 1000, and so is a lone point, while .5 needs no leading zero.
    const Case cases[] = {
        {{"--battle-pace", "0"}, 0},      {{"--battle-pace=0.25"}, 0.25},
        {{"--battle-pace", "3"}, 3},      {{"--battle-pace", "1000"}, 1000},
        {{"--battle-pace", ".5"}, 0.5},   {{"--battle-pace", "1001"}, -1},
        {{"--battle-pace", "-1"}, -1},    {{"--battle-pace", "1e3"}, -1},
        {{"--battle-pace", "0.5.1"}, -1}, {{"--battle-pace", "."}, -1},
        {{"--battle-pace", ""}, -1},      {{"--battle-pace"}, -1},
        {{"--battle-pace", "nan"}, -1},   {{"--battle-pace=1", "--battle-pace=2"}, -1},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& arg : c.args) line += arg + " ";
        SCOPED_TRACE(line);
        const ServerOptions options = ServerOptions::parse(c.args);
        if (c.pace < 0) {
            EXPECT_EQ(options.action, Action::Fail);
        } else {
            ASSERT_EQ(options.action, Action::Serve) << options.error;
            // An exact comparison works here because 0.25, 0.5 and the whole numbers in the table
            // have exact binary forms.
            EXPECT_EQ(options.battlePace, c.pace);
        }
    }
}
