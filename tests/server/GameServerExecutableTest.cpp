// The game_server program itself: its listening line, a request over the
// wire, and a clean exit on a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "server/LoopbackClient.h"
#include "server/ServerCodes.h"

extern char** environ;

namespace {
// game_server with its standard output on a pipe.
class ServerProcess {
public:
    explicit ServerProcess(const std::vector<std::string>& args) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        std::vector<std::string> line = {GAME_SERVER_PATH};
        line.insert(line.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : line) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, GAME_SERVER_PATH, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        out_ = pipe[0];
    }
    ~ServerProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }

    bool started() const { return pid_ > 0; }
    void signal(int number) { ::kill(pid_, number); }

    // Standard output up to the end of a line, or up to the program's end
    // when `line` is false; empty after the time limit.
    std::string read(bool line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            if (line && text_.find('\n') != std::string::npos) {
                std::string first = text_.substr(0, text_.find('\n'));
                text_.erase(0, first.size() + 1);
                return first;
            }
            using std::chrono::milliseconds;
            auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{out_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return {};
            char buffer[512];
            ssize_t n = ::read(out_, buffer, sizeof buffer);
            if (n <= 0) {
                std::string all;
                all.swap(text_);
                return all;  // the program closed its output: it has ended
            }
            text_.append(buffer, static_cast<size_t>(n));
        }
    }

    // The exit status once its output has ended (-1: killed by a signal).
    int exitCode() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -2;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    bool reaped_ = false;
    std::string text_;
};
}  // namespace

TEST(GameServerExecutableTest, ItListensServesAndExitsCleanlyOnASignal) {
    for (int number : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(number);
        ServerProcess server({"--port", "0"});
        ASSERT_TRUE(server.started());
        const std::string line = server.read(true);
        const std::string prefix = "listening on 127.0.0.1:";
        ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
        const int port = std::atoi(line.c_str() + prefix.size());
        ASSERT_GT(port, 0);

        LoopbackClient client(static_cast<uint16_t>(port));
        ASSERT_TRUE(client.request(gameserver::kAction, 2, R"({"action_type":999,"params":{}})"));
        auto reply = client.readFrame();
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->number, 2u);
        EXPECT_EQ(reply->json["data"]["ret"].asInt(), gameserver::kRetParamError);  // a kind it does not know

        server.signal(number);
        EXPECT_EQ(server.read(false), "");
        EXPECT_EQ(server.exitCode(), 0);
        EXPECT_TRUE(client.waitForClose());
    }
}

TEST(GameServerExecutableTest, HelpAndBadOptions) {
    ServerProcess help({"--help"});
    ASSERT_TRUE(help.started());
    EXPECT_NE(help.read(false).find("usage: game_server"), std::string::npos);
    EXPECT_EQ(help.exitCode(), 0);

    for (const char* bad : {"--port=abc", "--frobnicate"}) {
        ServerProcess refused({bad});
        ASSERT_TRUE(refused.started());
        EXPECT_EQ(refused.read(false), "");  // the error goes to standard error
        EXPECT_EQ(refused.exitCode(), 2) << bad;
    }
}
