#pragma once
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

extern char** environ;

// game_server (or another program, such as gate_server) with its standard output on a pipe, and its standard error
// too when asked (otherwise it is the test's own: a pipe nobody reads
// could fill and stop the server).
class ServerProcess {
public:
    enum class Errors { Shown, Captured };

    explicit ServerProcess(const std::vector<std::string>& args, Errors errors = Errors::Shown,
                           const char* program = GAME_SERVER_PATH) {
        int pipe[2];
        if (::pipe2(pipe, O_CLOEXEC) != 0) return;
        int errorPipe[2] = {-1, -1};
        if (errors == Errors::Captured && ::pipe2(errorPipe, O_CLOEXEC) != 0) {
            ::close(pipe[0]);
            ::close(pipe[1]);
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        if (errorPipe[1] >= 0) posix_spawn_file_actions_adddup2(&actions, errorPipe[1], STDERR_FILENO);
        std::vector<std::string> line = {program};
        line.insert(line.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& arg : line) argv.push_back(arg.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, program, &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        out_ = pipe[0];
        if (errorPipe[1] >= 0) {
            ::close(errorPipe[1]);
            err_ = errorPipe[0];
        }
    }
    ~ServerProcess() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
        if (err_ >= 0) ::close(err_);
    }

    bool started() const { return pid_ > 0; }

    // The port of the first line, "listening on 127.0.0.1:N"; 0 when the
    // first line is another.
    int listeningPort() {
        const std::string line = read(true);
        const std::string prefix = "listening on 127.0.0.1:";
        if (line.rfind(prefix, 0) != 0) return 0;
        return std::atoi(line.c_str() + prefix.size());
    }
    void signal(int number) { ::kill(pid_, number); }

    // Standard output up to the end of a line, or up to the program's end
    // when `line` is false; empty after the time limit.
    std::string read(bool line) { return readFrom(out_, text_, line); }
    // Captured standard error up to the program's end.
    std::string errors() { return readFrom(err_, errorText_, false); }

    // The exit status once its output has ended (-1: killed by a signal).
    int exitCode() {
        int status = 0;
        if (::waitpid(pid_, &status, 0) != pid_) return -2;
        reaped_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    static std::string readFrom(int fd, std::string& text, bool line) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (;;) {
            if (line && text.find('\n') != std::string::npos) {
                std::string first = text.substr(0, text.find('\n'));
                text.erase(0, first.size() + 1);
                return first;
            }
            using std::chrono::milliseconds;
            auto left = std::chrono::duration_cast<milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{fd, POLLIN, 0};
            if (fd < 0 || left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) return {};
            char buffer[512];
            ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n <= 0) {
                std::string all;
                all.swap(text);
                return all;  // the program closed its output: it has ended
            }
            text.append(buffer, static_cast<size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int out_ = -1;
    int err_ = -1;
    bool reaped_ = false;
    std::string text_;
    std::string errorText_;
};
