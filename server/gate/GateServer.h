#pragma once
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include <httplib.h>

#include "server/gate/GateCatalog.h"

namespace gameserver {

// The gate over HTTP on 127.0.0.1: "get_version" and "get_server_list"
// answered from the catalog, and GET and HEAD of "packages/<plain name>"
// served from the root's packages folder with their length and byte
// ranges. Any other path, a name that is not plain or a file that is not
// there gets 404; a question with a missing or non-integer number gets 400.
class GateServer {
public:
    // Sees every request before the gate does; true when it has answered it.
    using Intercept = std::function<bool(const httplib::Request&, httplib::Response&)>;

    // `root` holds packages/; an empty root serves no packages.
    GateServer(GateCatalog catalog, std::string root);
    ~GateServer();
    GateServer(const GateServer&) = delete;
    GateServer& operator=(const GateServer&) = delete;

    // 127.0.0.1:port, 0 picking a free port; false when it is taken.
    bool bind(uint16_t port);
    uint16_t port() const { return port_; }
    // "http://127.0.0.1:N/", where the packages' addresses start.
    std::string baseAddress() const;

    // Before run().
    void setIntercept(Intercept intercept) { intercept_ = std::move(intercept); }

    // Serves until stop(); returns at once when stop() came first.
    void run();
    // From any thread; once it returns, run() has returned or never will serve.
    void stop();

private:
    enum class RunState { Idle, Running, Ended };

    void answerVersion(const httplib::Request& request, httplib::Response& response) const;
    void answerServerList(const httplib::Request& request, httplib::Response& response) const;
    void answerPackage(const httplib::Request& request, httplib::Response& response) const;

    GateCatalog catalog_;
    std::string root_;
    httplib::Server http_;
    uint16_t port_ = 0;
    Intercept intercept_;

    std::mutex mutex_;
    std::condition_variable ended_;
    RunState state_ = RunState::Idle;
    bool stopRequested_ = false;
};

}  // namespace gameserver
