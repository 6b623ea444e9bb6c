/*
 * Runs an HTTP server's blocking listen loop on a thread of its own; the port is bound before that
 * thread starts, so url() is usable once start() has returned true.
 */
#include "support/LoopbackHttpServer.h"

#include "support/RunsThreads.h"

LoopbackHttpServer::~LoopbackHttpServer() { stop(); }

void LoopbackHttpServer::stop() {
    server_.stop();
    // The thread is joinable only after a successful start and before the first join, so stopping
    // twice or without a start does nothing here.
    if (thread_.joinable()) thread_.join();
}

bool LoopbackHttpServer::start() {
    RunsThreads::expectActive("the loopback HTTP server");
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    return true;
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}
