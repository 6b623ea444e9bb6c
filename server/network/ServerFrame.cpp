/*
 * Packs a JSON text into one numbered frame and returns a copy of its bytes, or nothing when it
 * does not fit.
 */
#include "server/network/ServerFrame.h"

namespace gameserver {

ServerFrame::ServerFrame(uint32_t type, uint32_t number) : CNetMsg(type) { SetMsgNumber(number); }

std::optional<std::vector<uint8_t>> ServerFrame::Build(uint32_t type, uint32_t number, const std::string& json) {
    ServerFrame frame(type, number);
    if (!frame.SetPayload(json)) return std::nullopt;
    return frame.Bytes();
}

}  // namespace gameserver
