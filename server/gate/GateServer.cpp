/*
 * Joins the HTTP routes to the catalog and controls when serving starts and ends. A request meets
 * the intercept first, then one of three GET routes, whose const handlers only read the catalog
 * and the root. bind() must succeed before run(), which serves on the calling thread. stop() and
 * run() agree through the state under mutex_, so a stop works before, during or after serving.
 */
#include "server/gate/GateServer.h"

#include <chrono>
#include <initializer_list>

#include "engine/platform/Files.h"
#include "server/gate/GateKeys.h"
#include "server/gate/GateReplies.h"

namespace gameserver {

namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kJson = "application/json";
constexpr int kBadRequest = 400;
constexpr int kNotFound = 404;

// The named query numbers in order; false when one is missing or not an int.
bool readNumbers(const httplib::Request& request, std::initializer_list<const char*> names, int* out) {
    for (const char* name : names) {
        // `out` needs room for one int per name. On false, the numbers before the bad one are
        // already written, so callers must not use them.
        if (!request.has_param(name) || !GateReplies::readInteger(request.get_param_value(name), *out++)) return false;
    }
    return true;
}

}  // namespace

GateServer::GateServer(GateCatalog catalog, std::string root) : catalog_(std::move(catalog)), root_(std::move(root)) {
    http_.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // An empty intercept is tested first, as calling an empty std::function throws. Handled
        // skips the routes below.
        return intercept_ && intercept_(request, response) ? httplib::Server::HandlerResponse::Handled
                                                           : httplib::Server::HandlerResponse::Unhandled;
    });
    http_.Get("/get_version", [this](const httplib::Request& request, httplib::Response& response) {
        answerVersion(request, response);
    });
    http_.Get("/get_server_list", [this](const httplib::Request& request, httplib::Response& response) {
        answerServerList(request, response);
    });
    http_.Get(R"(/packages/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        answerPackage(request, response);
    });
}

// Waits for a run() on another thread to leave before the members it uses are destroyed.
GateServer::~GateServer() { stop(); }

bool GateServer::bind(uint16_t port) {
    if (port == 0) {
        const int picked = http_.bind_to_any_port(kHost);
        // On failure port_ stays 0, which run() takes as "not bound".
        if (picked <= 0) return false;
        port_ = static_cast<uint16_t>(picked);
        return true;
    }
    if (!http_.bind_to_port(kHost, port)) return false;
    port_ = port;
    return true;
}

std::string GateServer::baseAddress() const {
    return std::string("http://") + kHost + ":" + std::to_string(port_) + "/";
}

void GateServer::run() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Checked and changed to Running under one lock: a stop() either comes earlier and is seen
        // here, or comes later, sees Running and waits.
        if (stopRequested_ || port_ == 0) return;
        state_ = RunState::Running;
    }
    http_.listen_after_bind();
    std::lock_guard<std::mutex> lock(mutex_);
    state_ = RunState::Ended;
    // Notified with the lock held, so a waiting stop() cannot return, and let the object be
    // destroyed, before notify_all() is done.
    ended_.notify_all();
}

void GateServer::stop() {
    std::unique_lock<std::mutex> lock(mutex_);
    stopRequested_ = true;
    // The HTTP server ignores a stop that comes before it has begun to
    // listen, so it is asked again until run() has returned.
    while (state_ == RunState::Running) {
        // The lock is let go here because run() needs it to set Ended. The wait below gives up
        // after 10 ms so that the stop is repeated.
        lock.unlock();
        http_.stop();
        lock.lock();
        ended_.wait_for(lock, std::chrono::milliseconds(10), [this] { return state_ != RunState::Running; });
    }
}

void GateServer::answerVersion(const httplib::Request& request, httplib::Response& response) const {
    using namespace gatekey;
    int numbers[4] = {};
    // All four numbers are required, though only the second, the client's resource version, shapes
    // the reply.
    if (!readNumbers(request, {kClientAppVer, kClientResVer, kClientPlatformType, kClientPlatformId}, numbers)) {
        response.status = kBadRequest;
        return;
    }
    response.set_content(GateReplies::version(catalog_, baseAddress(), numbers[1]), kJson);
}

void GateServer::answerServerList(const httplib::Request& request, httplib::Response& response) const {
    int appVer = 0;
    if (!readNumbers(request, {gatekey::kClientAppVer}, &appVer)) {
        response.status = kBadRequest;
        return;
    }
    response.set_content(GateReplies::serverList(catalog_, appVer), kJson);
}

void GateServer::answerPackage(const httplib::Request& request, httplib::Response& response) const {
    const std::string name = request.matches[1];
    std::string bytes;
    // The order matters: the name is checked before it becomes part of a path, and an empty root
    // would otherwise turn into a path starting at "/". Each failure gives the same 404.
    if (root_.empty() || !GateCatalog::isPlainName(name) ||
        !lumen::Files::readFileAt(root_ + "/" + GateCatalog::kPackagesDir + name, bytes)) {
        response.status = kNotFound;
        return;
    }
    response.set_content(bytes, "application/zip");
}

}  // namespace gameserver
