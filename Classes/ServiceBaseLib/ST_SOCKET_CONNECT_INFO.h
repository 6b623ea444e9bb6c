#pragma once
#include <cstdint>

// The connect record of events 1 and 2 (32 bytes): the server's address as
// text (at most 15 characters, NUL-terminated), the port, the status (0 an
// order; 1 connected, 2 connect failed, 3 connection lost), the failing
// step's result and the system error number.
struct ST_SOCKET_CONNECT_INFO {
    static constexpr int kHostMax = 15;
    enum : int32_t { ORDER = 0, CONNECTED = 1, CONNECT_FAILED = 2, CONNECTION_LOST = 3 };

    char host[16];
    int32_t port;
    int32_t status;
    int32_t result;
    int32_t error;
};
static_assert(sizeof(ST_SOCKET_CONNECT_INFO) == 32, "the connect record is 32 bytes");
