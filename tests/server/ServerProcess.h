#pragma once
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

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
