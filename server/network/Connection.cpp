/*
 * Runs one socket as two chains of asynchronous steps: a read is deciphered, cut into frames and
 * handed on before the next read starts, and queued blocks are written one at a time from the
 * front of a deque. Each pending step holds a shared pointer to the connection, so the object
 * outlives the server's own reference until that step completes. closing_ refuses new input and
 * output while the queue drains; closed_ makes late completions return without effect. A
 * shared_ptr must own the object before start() is called, because shared_from_this() throws
 * otherwise.
 */
#include "server/network/Connection.h"

#include <utility>

#include <asio/error.hpp>
#include <asio/write.hpp>

#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/network/ServerFrame.h"

namespace gameserver {

Connection::Connection(asio::ip::tcp::socket socket, uint64_t id, FrameHandler onFrame, ClosedHandler onClosed)
    : socket_(std::move(socket)), id_(id), onFrame_(std::move(onFrame)), onClosed_(std::move(onClosed)), state_(id) {}

void Connection::start() {
    asio::error_code ignored;
    socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
    readMore();
}

void Connection::readMore() {
    if (closing_ || closed_) return;
    auto self = shared_from_this();
    socket_.async_read_some(asio::buffer(readBuffer_), [self](const asio::error_code& error, size_t length) {
        if (self->closed_) return;
        if (error == asio::error::eof) {
            self->closeAfterWrites();  // the client is done; finish its replies
        } else if (error) {
            ServerLog::line("connection " + std::to_string(self->id_) + ": " + error.message());
            self->close();
        } else {
            self->received(length);
        }
    });
}

void Connection::received(size_t length) {
    if (closing_) return;
    // Deciphers in place, and before cutting, since the size word is enciphered too. Every
    // received byte must pass through here once and in order, or the cipher position no longer
    // matches the client's.
    recvCipher_.apply(readBuffer_.data(), length);
    cutter_.feed(readBuffer_.data(), length);
    std::vector<uint8_t> frame;
    for (;;) {
        FrameCutter::Result result = cutter_.next(frame);
        if (result == FrameCutter::Result::NeedMore) break;
        if (result == FrameCutter::Result::Error) {
            ServerLog::line("connection " + std::to_string(id_) + ": protocol error: " + cutter_.error());
            closeAfterWrites();
            return;
        }
        onFrame_(*this, frame);
        // The frame handler may have closed the connection; frames still held by the cutter are
        // then left unhandled and no new read starts.
        if (closing_ || closed_) return;
    }
    readMore();
}

bool Connection::sendFrame(uint32_t type, uint32_t number, const std::string& json, Written written) {
    auto frame = ServerFrame::Build(type, number, json);
    if (!frame || closing_ || closed_) {
        if (!frame) ServerLog::line("connection " + std::to_string(id_) + ": a frame too long to send");
        if (written) written(false);
        return false;
    }
    // True means the frame was passed on, not that it was sent: the outcome reaches the caller
    // through written.
    sendBytes(std::move(*frame), true, std::move(written));
    return true;
}

bool Connection::sendPush(int kind, const Json::Value& data, Written written) {
    Json::Value push(Json::objectValue);
    push["action_type"] = kind;
    push["data"] = data;
    return sendFrame(kPush, 0, JsonText::write(push), std::move(written));
}

void Connection::sendBytes(std::vector<uint8_t> bytes, bool encipher, Written written) {
    if (closing_ || closed_) {
        if (written) written(false);
        return;
    }
    // The block in flight still counts here. With 1,000,000 bytes unsent, 48,576 more reach the
    // limit exactly and are queued; one byte more closes the connection.
    if (unsentBytes_ + bytes.size() > kMaxUnsent) {
        ServerLog::line("connection " + std::to_string(id_) + ": more than " + std::to_string(kMaxUnsent) +
                        " bytes queued for a client that does not read; closing");
        if (written) written(false);
        close();
        return;
    }
    // Enciphering on entry to the queue makes cipher order equal write order. Reordering entries,
    // or dropping a single one later, would put the client's cipher out of step.
    if (encipher) sendCipher_.apply(bytes.data(), bytes.size());
    unsentBytes_ += bytes.size();
    unsent_.push_back(std::make_shared<Outgoing>(Outgoing{std::move(bytes), std::move(written)}));
    // Two overlapping async_write calls on one socket could mix their bytes, so a running write
    // picks up the new entry when it completes.
    if (!writing_) writeNext();
}

void Connection::writeNext() {
    if (unsent_.empty()) {
        writing_ = false;
        if (closing_) close();
        return;
    }
    writing_ = true;
    std::shared_ptr<Outgoing> out = unsent_.front();
    auto self = shared_from_this();
    asio::async_write(socket_, asio::buffer(out->bytes), [self, out](const asio::error_code& error, size_t) {
        if (self->closed_) return;  // close() has told the waiters
        if (error) {
            ServerLog::line("connection " + std::to_string(self->id_) + ": " + error.message());
            self->close();
            return;
        }
        // The entry leaves the queue before its waiter is called, because the waiter may send or
        // close. writing_ is still true at that point, so a nested send only appends and the
        // writeNext() below takes it up.
        self->unsent_.pop_front();
        self->unsentBytes_ -= out->bytes.size();
        if (out->written) out->written(true);
        self->writeNext();
    });
}

void Connection::closeAfterWrites() {
    if (closed_) return;
    closing_ = true;
    // With a write under way, writeNext() does the closing once it finds the queue empty.
    if (!writing_ && unsent_.empty()) close();
}

void Connection::close() {
    if (closed_) return;
    auto self = shared_from_this();  // the server may drop its reference below
    // Both flags are set before any callback runs: a waiter that sends again is refused, and one
    // that calls close() again returns at once.
    closed_ = true;
    closing_ = true;
    asio::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    std::deque<std::shared_ptr<Outgoing>> dropped;
    // Waiters are called from a local queue, so nothing they do can disturb the loop.
    dropped.swap(unsent_);
    unsentBytes_ = 0;
    writing_ = false;
    for (auto& out : dropped) {
        if (out->written) out->written(false);
    }
    if (onClosed_) onClosed_(id_);
}

}  // namespace gameserver
