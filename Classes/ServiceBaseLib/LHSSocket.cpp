/*
 * Opens, feeds, drains and closes one TCP connection. initSocket must come before Connect, which
 * may block and then turns the socket non-blocking and restarts both ciphers. From then on
 * PushBuffer enciphers frames into the send buffer, while Service receives, passes the bytes to
 * the receiver and ends in Flush. Failures met in Service and Flush go through ActiveCloseSocket,
 * which tells the logic service; disconnect closes without telling it.
 */
#include "ServiceBaseLib/LHSSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/ST_SOCKET_CONNECT_INFO.h"

LHSSocket::LHSSocket(CServiceBase* owner) : owner_(owner), send_(kBufferSize) { resetCiphers(); }

LHSSocket::~LHSSocket() {
    if (fd_ >= 0) ::close(fd_);
}

int LHSSocket::getError() { return errno; }

void LHSSocket::resetCiphers() {
    receiver_.resetCipher();
    sendCipher_.reset();
}

int LHSSocket::initSocket(bool cipher) {
    if (fd_ >= 0) {
        std::printf("Disconnect socket in <initSocket>!\n");
        disconnect();
    }
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd_ < 0) {
        lastError_ = errno;
        std::printf("socket socket error!\n");
        return -1;
    }
    // Bytes left from an earlier connection were enciphered for its stream and would be garbage in
    // the new one.
    sendFill_ = 0;
    // A new socket starts with the whole of a tick's sends: a budget that an
    // earlier connection spent since the last tick would hold its first
    // frame back until the next one.
    sendsThisTick_ = 0;
    receiver_.clear();
    cipher_ = cipher;
    return 0;
}

int LHSSocket::Connect(const std::string& host, int port) {
    addrinfo hints;
    std::memset(&hints, 0, sizeof hints);
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    int lookup = ::getaddrinfo(host.c_str(), nullptr, &hints, &found);
    if (lookup != 0 || found == nullptr) {
        // The lookup reports through its result, not errno.
        lastError_ = lookup == EAI_SYSTEM ? errno : EHOSTUNREACH;
        std::printf("socket gethostbyname error!\n");
        return -1;
    }
    sockaddr_in address;
    // The first address found is copied out because the list is freed next. The lookup was given
    // no service, so the port is filled in separately, in network byte order.
    std::memcpy(&address, found->ai_addr, sizeof address);
    ::freeaddrinfo(found);
    address.sin_port = htons(static_cast<uint16_t>(port));
    char text[INET_ADDRSTRLEN] = {0};
    ::inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
    std::printf("socket connect ip=%s,port=%d\n", text, port);
    timeval timeout{3, 0};  // bounds the blocking connect
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    // A failure leaves fd_ open with connected_ false; the next initSocket or disconnect closes
    // it.
    if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        lastError_ = errno;
        std::printf("socket connect error, code:%d\n", lastError_);
        return -1;
    }
    // The socket turns non-blocking only once connected: connect may wait, but later receives and
    // sends must not stall the thread.
    connected_ = true;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL, 0) | O_NONBLOCK);
    int size = 536870912;  // the system grants what it allows
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    ::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
    int on = 1;
    if (::setsockopt(fd_, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on) != 0) std::printf("socket set keep alive error\n");
    // Both directions start their keystream anew with each connection, so no frame may be pushed
    // between initSocket and here.
    resetCiphers();
    return 0;
}

bool LHSSocket::PushBuffer(const uint8_t* bytes, size_t length) {
    // A frame goes in whole or not at all, since a partial one would break the framing of
    // everything after it. Subtracting from the capacity also avoids an overflowing sum.
    if (length > kBufferSize - sendFill_) {
        std::printf("send buffer full: a frame of %zu bytes was dropped\n", length);
        return false;
    }
    std::memcpy(send_.data() + sendFill_, bytes, length);
    // Enciphering happens in queueing order, so buffered bytes must leave in that order with none
    // skipped, or the other side's keystream falls out of step.
    if (cipher_) sendCipher_.apply(send_.data() + sendFill_, length);
    sendFill_ += length;
    return true;
}

void LHSSocket::Maintain() {
    sendsThisTick_ = 0;
    Service();
}

void LHSSocket::Service() {
    if (!connected_) return;
    size_t got = 0;
    // A full buffer skips the receive: asking for zero bytes would return 0, which is taken below
    // for a close by the server.
    if (receiver_.room() > 0) {
        ssize_t n = ::recv(fd_, receiver_.space(), receiver_.room(), MSG_NOSIGNAL);
        if (n < 0) {
            int error = errno;
            // These three errors mean there is nothing to read now; got stays 0 and the pass still
            // reaches the flush.
            if (error != EAGAIN && error != EWOULDBLOCK && error != EINTR) {
                ActiveCloseSocket(error);
                return;
            }
        } else if (n == 0) {
            ActiveCloseSocket(0);  // the server closed the connection
            return;
        }
        got = n > 0 ? static_cast<size_t>(n) : 0;
    }
    const int32_t sender = owner_ != nullptr ? owner_->ServiceId() : SERVICE_SOCKET;
    if (!receiver_.received(got, cipher_, CServiceBase::Find(SERVICE_LOGIC), sender)) {
        ActiveCloseSocket(EPROTO);
        return;
    }
    Flush();
}

void LHSSocket::Flush() {
    if (!connected_) return;
    size_t sent = 0;
    // Only sends that moved data use up the budget; one that would block ends the loop without
    // counting.
    while (sendsThisTick_ < kSendsPerTick && sent < sendFill_) {
        ssize_t n = ::send(fd_, send_.data() + sent, sendFill_ - sent, MSG_NOSIGNAL);
        if (n == 0) break;
        if (n < 0) {
            int error = errno;
            if (error == EAGAIN || error == EWOULDBLOCK || error == EINTR) break;
            ActiveCloseSocket(error);
            return;
        }
        sent += static_cast<size_t>(n);
        ++sendsThisTick_;
    }
    if (sent > 0) {
        // The unsent rest moves to the front: if 600 of 1000 bytes went out, 400 remain, already
        // enciphered, and new frames follow them.
        std::memmove(send_.data(), send_.data() + sent, sendFill_ - sent);
        sendFill_ -= sent;
    }
}

short LHSSocket::pollEvents() const {
    if (!connected_) return 0;
    short events = 0;
    if (receiver_.room() > 0) events |= POLLIN;
    // An idle socket is nearly always writable, so asking for POLLOUT with nothing to send, or
    // with the budget spent, would make the wait return at once.
    if (sendFill_ > 0 && sendsThisTick_ < kSendsPerTick) events |= POLLOUT;
    return events;
}

// Goes straight to the descriptor, past the send buffer, the cipher and the tick's budget;
// lastError_ is not updated.
int LHSSocket::Send(const uint8_t* bytes, size_t length) {
    if (fd_ < 0 || !connected_) return kNotConnected;
    return static_cast<int>(::send(fd_, bytes, length, MSG_NOSIGNAL));
}

int LHSSocket::Recv(uint8_t* buffer, size_t size) {
    if (fd_ < 0 || !connected_) return kNotConnected;
    return static_cast<int>(::recv(fd_, buffer, size, MSG_NOSIGNAL));
}

int LHSSocket::disconnect() {
    if (fd_ < 0) return -1;
    connected_ = false;
    ::close(fd_);
    fd_ = -1;
    std::printf("socket disconnect\n");
    return 0;
}

void LHSSocket::ActiveCloseSocket(int error) {
    lastError_ = error;
    if (CServiceBase* logic = CServiceBase::Find(SERVICE_LOGIC)) {
        ST_SOCKET_CONNECT_INFO record;
        std::memset(&record, 0, sizeof record);
        // Host and port stay zero in this record. An error of 0 means the server closed the
        // connection.
        record.status = ST_SOCKET_CONNECT_INFO::CONNECTION_LOST;
        record.result = error;
        record.error = error;
        logic->PostEvent(SERVICE_SOCKET, EVENT_CONNECT_STATUS, sizeof record, &record);
        std::printf("socket lost connection!!!\n");
    }
    if (fd_ >= 0) ::close(fd_);
    connected_ = false;
    fd_ = -1;
}

void LHSSocket::clearSocket() {
    sendFill_ = 0;
    receiver_.clear();
}

int LHSSocket::ReConnect(const std::string& host, int port) {
    disconnect();
    // The earlier cipher setting is kept, but unsent and uncut bytes are dropped.
    int result = initSocket(cipher_);
    return result != 0 ? result : Connect(host, port);
}
