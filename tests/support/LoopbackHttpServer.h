#pragma once
#include <httplib.h>

#include <string>
#include <thread>

// An HTTP server of the test's own on 127.0.0.1 and a free port, answering
// on a thread of its own from the handlers the test registers before
// start(). Stopped and joined when it goes.
class LoopbackHttpServer {
public:
    LoopbackHttpServer() = default;
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    httplib::Server& server() { return server_; }
    // Binds (connections queue from here on) and starts answering; false
    // when no port could be had.
    bool start();
    // Stops answering and waits until every handler has returned (so that
    // what a handler uses may go); the destructor does the same.
    void stop();
    // "http://127.0.0.1:<port>" + path.
    std::string url(const std::string& path) const;

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
};
