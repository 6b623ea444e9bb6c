// The server's frame cutting: the deciphered bytes of one connection, fed
// to the cutter in the pieces the input chooses and then all at once.
//
// Input: one byte whose low three bits count the piece lengths that follow
// (each two bytes, little-endian; 0 stands for all that is left), then the
// stream. The lengths are used in turn until the stream is all fed, so a
// single length of 1 feeds it byte by byte.
//
// Whatever the pieces, the same frames come out, each whole and laid out
// as the server's own frames are, one after the other from the front of
// the stream; the cutter never holds a whole frame it has not cut, and
// after a protocol error it holds and takes nothing.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Server/CNetMsg.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "server/network/FrameCutter.h"
#include "server/network/ServerFrame.h"
#include "support/FuzzServer.h"

using gameserver::FrameCutter;

namespace {

struct Cut {
    std::vector<std::vector<uint8_t>> frames;
    bool failed = false;
    size_t left = 0;  // buffered at the end
};

// The frame as the server would send it: its type, number and payload laid
// out again. The word after the type is not read, so it may differ.
void expectLaidOutAsSent(const std::vector<uint8_t>& frame) {
    const uint32_t size = wire::readWord(frame.data());
    fuzz::expect(size == frame.size() && size >= wire::kFrameMin && size <= wire::kFrameMax,
                 "a frame is as long as its size word, within a frame buffer");
    fuzz::expect(CNetMsg::IsWellFormed(frame.data(), frame.size()), "a cut frame is well-formed");
    const std::string payload(frame.begin() + wire::kFrameHeader, frame.end() - 1);
    const auto rebuilt =
        gameserver::ServerFrame::Build(wire::readWord(frame.data() + 4), wire::readWord(frame.data() + 12), payload);
    fuzz::expect(rebuilt && rebuilt->size() == frame.size(), "a cut frame's payload fits a frame again");
    std::vector<uint8_t> unread = frame;
    std::memcpy(unread.data() + 8, rebuilt->data() + 8, 4);
    fuzz::expect(unread == *rebuilt, "a cut frame is laid out as the server lays out its own");
}

Cut cut(const uint8_t* stream, size_t size, const std::vector<size_t>& pieces) {
    Cut out;
    FrameCutter cutter;
    size_t at = 0;
    for (size_t turn = 0; at < size; ++turn) {
        size_t piece = pieces.empty() ? 0 : pieces[turn % pieces.size()];
        if (piece == 0 || piece > size - at) piece = size - at;
        cutter.feed(stream + at, piece);
        at += piece;
        std::vector<uint8_t> frame;
        FrameCutter::Result result;
        while ((result = cutter.next(frame)) == FrameCutter::Result::Frame) out.frames.push_back(frame);
        if (result == FrameCutter::Result::Error) {
            fuzz::expect(cutter.failed() && !cutter.error().empty(), "an error says what it was");
            fuzz::expect(cutter.buffered() == 0, "nothing is held after an error");
            out.failed = true;
        } else {
            fuzz::expect(!out.failed, "an error stays an error");
            fuzz::expect(cutter.buffered() < wire::kFrameMax, "a whole frame's worth of bytes is always cut");
        }
    }
    out.left = cutter.buffered();
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t count = data[0] & 7;
    size_t at = 1;
    std::vector<size_t> pieces;
    for (size_t i = 0; i < count && at + 2 <= size; ++i, at += 2) pieces.push_back(data[at] | data[at + 1] << 8);
    const uint8_t* stream = data + at;
    const size_t length = size - at;

    const Cut whole = cut(stream, length, {});
    const Cut inPieces = cut(stream, length, pieces);
    fuzz::expect(inPieces.frames == whole.frames && inPieces.failed == whole.failed && inPieces.left == whole.left,
                 "the pieces a stream comes in do not change its frames");

    size_t taken = 0;
    for (const std::vector<uint8_t>& frame : whole.frames) {
        expectLaidOutAsSent(frame);
        fuzz::expect(std::memcmp(frame.data(), stream + taken, frame.size()) == 0,
                     "frames are cut in order off the front of the stream");
        taken += frame.size();
    }
    fuzz::expect(whole.failed || taken + whole.left == length, "every byte not yet cut is held");
    return 0;
}
