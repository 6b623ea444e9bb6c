#pragma once
#include <cstdint>

// The fixed record that the service queues carry (16536 bytes): a sender
// word nobody reads, the event type, the payload length, three integer
// parameters and up to 16512 payload bytes, meaningful up to the length. A
// queue stores only the header and those bytes of each.
struct ST_EVENT {
    static constexpr int32_t kPayloadMax = 16512;

    int32_t sender;
    int32_t type;
    int32_t length;
    int32_t p1;
    int32_t p2;
    int32_t p3;
    uint8_t payload[kPayloadMax];
};
static_assert(sizeof(ST_EVENT) == 16536, "the event record is 16536 bytes");

// The event types shared by the service queues.
enum : int32_t {
    EVENT_TEST = 0,
    EVENT_CONNECT = 1,         // to the socket service: a connect record
    EVENT_CONNECT_STATUS = 2,  // to the logic service: the record with its status
    EVENT_SEND_FRAME = 3,      // to the socket service: one frame
    EVENT_RECV_FRAME = 4,      // to the logic service: one frame
    EVENT_CHECK_VERSION = 5,   // to the version-check service: the configuration
    EVENT_VERSION_STATUS = 6,  // to the logic service: p1 status, p2 detail, text
    EVENT_ALLOW_DOWNLOAD = 7,  // to the version-check service
    EVENT_DOWNLOAD_PROGRESS = 8,
    EVENT_UNZIP_PROGRESS = 9,
    EVENT_DISCONNECT = 10,  // to the socket service
};

// The service ids.
enum : int { SERVICE_LOGIC = 1, SERVICE_SOCKET = 2, SERVICE_CHECK_VERSION = 3 };
