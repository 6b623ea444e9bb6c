#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ServiceBaseLib/CEncryptClient.h"
#include "ServiceBaseLib/FrameReceiver.h"

class CServiceBase;

// The one TCP connection to the game server, used only by the socket
// thread: an enciphered 512 KiB send buffer, and the receiving side that
// deciphers the stream and posts its frames to the logic service. Bytes
// are received and sent at each tick and whenever the socket is ready in
// between; at most 10 sends move data in one tick.
class LHSSocket {
public:
    static constexpr size_t kBufferSize = 524288;
    static constexpr int kNotConnected = -917;
    static constexpr int kSendsPerTick = 10;

    explicit LHSSocket(CServiceBase* owner);
    ~LHSSocket();
    LHSSocket(const LHSSocket&) = delete;
    LHSSocket& operator=(const LHSSocket&) = delete;

    int initSocket(bool cipher);
    int Connect(const std::string& host, int port);
    // Enciphers the frame into the send buffer; false (and a log line) when
    // it does not fit, the cipher then not advancing.
    bool PushBuffer(const uint8_t* bytes, size_t length);
    // The start of a tick: receive, cut, send, with a new budget of sends.
    void Maintain();
    // The same within the tick, when the socket is ready.
    void Service();
    // Sends what the send buffer holds, as far as the socket and the
    // tick's budget allow.
    void Flush();
    // What to wait on the socket for (poll events): 0 when not connected.
    short pollEvents() const;
    int fd() const { return fd_; }
    int Send(const uint8_t* bytes, size_t length);
    int Recv(uint8_t* buffer, size_t size);
    int disconnect();
    void ActiveCloseSocket(int error);
    static int getError();
    void clearSocket();
    int ReConnect(const std::string& host, int port);

    bool isConnected() const { return connected_; }
    int lastError() const { return lastError_; }
    size_t sendFill() const { return sendFill_; }
    const StreamCipher& sendCipher() const { return sendCipher_; }
    const StreamCipher& recvCipher() const { return receiver_.cipher(); }

private:
    void resetCiphers();

    int fd_ = -1;
    bool connected_ = false;
    bool cipher_ = true;
    CServiceBase* owner_;
    std::vector<uint8_t> send_;
    size_t sendFill_ = 0;
    int sendsThisTick_ = 0;
    FrameReceiver receiver_;
    int lastError_ = 0;
    CEncryptClient<> sendCipher_;
};
