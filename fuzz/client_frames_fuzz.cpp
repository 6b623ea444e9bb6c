// The client's frame cutting: a stream from the game server handed to the
// socket side's receiver in the pieces the input chooses, and again in one
// piece; both must post the same frames, and those frames, laid end to
// end, must be the stream as the server wrote it. Each posted frame is
// then rebuilt as a message by the logic service's builder.
//
// The input: a flags byte, a count byte and that many 16-bit piece sizes
// (used in turn), a byte for how far before the cipher's wrap the stream
// starts, then the stream in plain text.
//   flags bit 0: the stream is enciphered as the server sends it, and
//                the receiver deciphers it (else it reads plain text);
//   flags bit 1: no service takes the frames (every frame is refused and
//                the stream must go on);
//   flags bit 2: three and a bit large frames first, so that the stream
//                crosses the cipher's 64 KiB wrap.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Server/CFNetMsgBuilder.h"
#include "Server/CNetMsg.h"
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/FrameReceiver.h"
#include "ServiceBaseLib/StreamCipher.h"
#include "ServiceBaseLib/WireProtocol.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Stands in for the logic service: its queue is where the frames go.
class Sink : public CServiceBase {
public:
    Sink() : CServiceBase(0, false), event_(new ST_EVENT()) {}

    // Every frame queued so far, appended to `out`, each rebuilt by the
    // game's builder on the way.
    void drainInto(Bytes& out) {
        while (Pump().Pop(*event_)) {
            if (event_->type != EVENT_RECV_FRAME || event_->length < 0) std::abort();
            const uint8_t* frame = event_->payload;
            const uint32_t length = static_cast<uint32_t>(event_->length);
            if (!CNetMsg::IsWellFormed(frame, length)) std::abort();
            std::unique_ptr<CNetMsg> message = builder_.CreateClientMsg(wire::readWord(frame + 4), frame, length);
            if (message && message->GetPayload().size() != length - wire::kFrameMin) std::abort();
            out.insert(out.end(), frame, frame + length);
        }
    }

private:
    std::unique_ptr<ST_EVENT> event_;
    CFNetMsgBuilder builder_{this};
};

struct Run {
    Bytes frames;  // every frame posted, end to end
    bool ok = true;
    size_t kept = 0;  // the bytes left in the receiver
};

struct Setup {
    bool decipher = false;
    bool noTaker = false;
    std::vector<size_t> pieces;
};

// Hands the stream over: its first `whole` bytes at once, then `piece`
// bytes at a time (cycling), draining the queue after each receive, until
// the stream ends or a receive reports a broken stream (the connection
// would be closed there).
Run receive(const Bytes& stream, const Setup& setup, size_t whole, const std::vector<size_t>& pieces) {
    static FrameReceiver* receiver = new FrameReceiver();
    static Sink* sink = new Sink();
    receiver->clear();
    receiver->resetCipher();
    Run run;
    size_t next = 0;
    for (size_t done = 0; done < stream.size() && run.ok;) {
        size_t piece = done < whole ? whole - done : pieces.empty() ? stream.size() : pieces[next++ % pieces.size()];
        const size_t n = std::min({std::max<size_t>(piece, 1), stream.size() - done, receiver->room()});
        std::memcpy(receiver->space(), stream.data() + done, n);
        done += n;
        run.ok = receiver->received(n, setup.decipher, setup.noTaker ? nullptr : sink, SERVICE_SOCKET);
        sink->drainInto(run.frames);
    }
    run.kept = receiver->fill();
    return run;
}

// Frames of 16384 bytes and one shorter, `before` bytes short of 65536 in
// all, so that what follows crosses the keystream's wrap.
Bytes wrapPrefix(size_t before) {
    Bytes prefix;
    for (size_t total = 0; total < StreamCipher::kPeriod - before;) {
        const size_t size = std::min(wire::kFrameMax, StreamCipher::kPeriod - before - total);
        Bytes frame(size, 'a');
        wire::writeWord(frame.data(), static_cast<uint32_t>(size));
        wire::writeWord(frame.data() + 4, wire::kFramePush);
        wire::writeWord(frame.data() + 8, 0);
        wire::writeWord(frame.data() + 12, 0);
        wire::writeWord(frame.data() + 16, static_cast<uint32_t>(size - wire::kFrameMin));
        frame.back() = 0;
        prefix.insert(prefix.end(), frame.begin(), frame.end());
        total += size;
    }
    return prefix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const uint8_t flags = data[0];
    const size_t count = data[1] % 16;
    if (size < 3 + 2 * count) return 0;
    Setup setup;
    setup.decipher = (flags & 1) != 0;
    setup.noTaker = (flags & 2) != 0;
    for (size_t k = 0; k < count; ++k) setup.pieces.push_back(data[2 + 2 * k] | data[3 + 2 * k] << 8);
    const size_t before = data[2 + 2 * count];

    Bytes plain = (flags & 4) != 0 ? wrapPrefix(before) : Bytes();
    const size_t prefix = plain.size();
    plain.insert(plain.end(), data + 3 + 2 * count, data + size);
    Bytes stream = plain;
    if (setup.decipher) {
        StreamCipher server;
        server.apply(stream.data(), stream.size());
    }

    const Run cut = receive(stream, setup, prefix, setup.pieces);
    const Run whole = receive(stream, setup, prefix, {});
    // However the stream is cut, the same frames and the same end.
    if (cut.frames != whole.frames || cut.ok != whole.ok || (cut.ok && cut.kept != whole.kept)) std::abort();
    // The frames are the plain stream from its start, in order.
    if (cut.frames.size() > plain.size() || !std::equal(cut.frames.begin(), cut.frames.end(), plain.begin())) {
        std::abort();
    }
    if (setup.noTaker && !cut.frames.empty()) std::abort();
    // A stream that went on keeps only what no whole frame holds yet.
    if (cut.ok && !setup.noTaker && cut.frames.size() + cut.kept != plain.size()) std::abort();
    return 0;
}
