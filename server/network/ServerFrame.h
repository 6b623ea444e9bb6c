#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Server/CNetMsg.h"

namespace gameserver {

// A frame the server sends: a reply (the request's type and number) or a
// push (type 1002, number 0). Built with the client's own frame layout.
class ServerFrame : public CNetMsg {
public:
    ServerFrame(uint32_t type, uint32_t number);

    // False (the frame left with an empty payload) when the text does not
    // fit one frame.
    bool SetPayload(const std::string& json) { return WritePayload(json); }
    std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(GetBuf(), GetBuf() + GetSize()); }
    // Frames are only sent, never run.
    bool Process() override { return true; }

    // The whole frame, or nothing when the text is too long for one.
    static std::optional<std::vector<uint8_t>> Build(uint32_t type, uint32_t number, const std::string& json);
};

}  // namespace gameserver
