/*
 * Runs a real GateServer on its own thread and stands in front of it as the intercept. The HTTP
 * threads enter answer(), which records the request and looks for a script; serve() plays a
 * script, and without one the gate replies. mutex_ guards the scripts, the requests and closing_.
 * changed_ signals both a new request and the closing, so each wait on it checks its own
 * condition.
 */
#include "server/gate/TestGateServer.h"

#include <algorithm>

namespace gameserver {

TestGateServer::TestGateServer(const std::string& root) {
    GateCatalog catalog;
    if (!root.empty()) loaded_ = catalog.load(root, error_);
    gate_ = std::make_unique<GateServer>(std::move(catalog), root);
    // Set before the thread starts, because the gate reads the intercept without a lock.
    gate_->setIntercept(
        [this](const httplib::Request& request, httplib::Response& response) { return answer(request, response); });
    if (!gate_->bind(0)) {
        loaded_ = false;
        error_ = "cannot listen on 127.0.0.1";
        return;
    }
    thread_ = std::thread([this] { gate_->run(); });
}

TestGateServer::~TestGateServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Must come before the gate's stop(), which waits for run() to return: a handler still
        // held in a pause or a stall would keep the server from finishing.
        closing_ = true;
    }
    changed_.notify_all();
    gate_->stop();
    if (thread_.joinable()) thread_.join();
}

void TestGateServer::script(const std::string& path, Answer answer) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Shared and const, so a transfer under way keeps its answer when the path is scripted anew or
    // unscripted.
    scripts_[path] = std::make_shared<const Answer>(std::move(answer));
}

void TestGateServer::unscript(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_.erase(path);
}

std::optional<TestGateServer::Received> TestGateServer::waitForRequest(size_t index, std::chrono::milliseconds limit) {
    std::unique_lock<std::mutex> lock(mutex_);
    // `index` counts from 0 over every request since the start, so 2 waits for the third. The
    // result is a copy, as the vector may grow once the lock is gone.
    if (!changed_.wait_for(lock, limit, [&] { return requests_.size() > index; })) return std::nullopt;
    return requests_[index];
}

std::vector<TestGateServer::Received> TestGateServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool TestGateServer::answer(const httplib::Request& request, httplib::Response& response) {
    std::shared_ptr<const Answer> scripted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        Received received{request.method,
                          request.path,
                          {request.params.begin(), request.params.end()},
                          request.get_header_value("Range")};
        requests_.push_back(std::move(received));
        const auto found = scripts_.find(request.path);
        if (found != scripts_.end()) scripted = found->second;
    }
    // The lock is released by now; serve() may pause, and that takes the same mutex.
    changed_.notify_all();
    if (!scripted) return false;
    serve(scripted, response);
    return true;
}

void TestGateServer::serve(const std::shared_ptr<const Answer>& answer, httplib::Response& response) {
    if (!pause(answer->pause)) return;
    // A 200 is left unset: the HTTP server sets 200, or 206 for a range.
    if (answer->status != 200) response.status = answer->status;
    // Only a whole body with its own length and no pieces can be handed over at once; the rest
    // needs a provider that controls each write.
    if (answer->end == Answer::End::Whole && answer->size == Answer::kBodySize && answer->piece == 0) {
        response.set_content(answer->body, answer->contentType.c_str());
        return;
    }
    // Writes the body from `offset`, at most `most` bytes of it, as the
    // script says; false ends the transfer by closing the connection.
    auto write = [this, answer](size_t offset, size_t most, httplib::DataSink& sink) {
        const Answer& script = *answer;
        const bool cut = script.end != Answer::End::Whole;
        // With a body of 10, pieces of 4 and endAt 6, the writes are 4 and 2 bytes; the call at
        // offset 6 then stalls or drops.
        if (cut && offset >= script.endAt) {
            if (script.end == Answer::End::Stall) stall();
            return false;
        }
        // Reached when the announced size is above the body: the connection closes short of it.
        if (offset >= script.body.size()) return false;
        size_t count = std::min(most, script.body.size() - offset);
        if (script.piece > 0) count = std::min(count, script.piece);
        if (cut) count = std::min(count, script.endAt - offset);
        if (!sink.write(script.body.data() + offset, count)) return false;
        return offset + count >= script.body.size() || pause(script.pauseBetween);
    };
    if (answer->size == Answer::kNoSize) {
        response.set_chunked_content_provider(
            answer->contentType, [answer, write](size_t offset, httplib::DataSink& sink) {
                // done() sends the closing chunk that tells the client the body is complete. A
                // stall or a drop must not get here, so it goes through write().
                if (offset >= answer->body.size() && answer->end == Answer::End::Whole) {
                    sink.done();
                    return true;
                }
                return write(offset, answer->body.size(), sink);
            });
        return;
    }
    // kNoSize has returned above and kBodySize is replaced here, so neither negative marker
    // reaches the cast.
    const size_t length = answer->size == Answer::kBodySize ? answer->body.size() : static_cast<size_t>(answer->size);
    response.set_content_provider(
        length, answer->contentType,
        [write](size_t offset, size_t most, httplib::DataSink& sink) { return write(offset, most, sink); });
}

bool TestGateServer::pause(std::chrono::milliseconds span) {
    if (span.count() <= 0) return true;
    std::unique_lock<std::mutex> lock(mutex_);
    // The wait yields closing_, so a full span gives true. A wake-up for a new request does not
    // shorten it.
    return !changed_.wait_for(lock, span, [this] { return closing_; });
}

void TestGateServer::stall() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return closing_; });
}

}  // namespace gameserver
