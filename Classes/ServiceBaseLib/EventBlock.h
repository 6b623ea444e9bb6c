#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "ServiceBaseLib/ST_EVENT.h"

// Event records laid end to end, each only its header and the `length`
// bytes of its payload (rounded up to a word): the storage of a service's
// queue. Past the last record there is always room for a whole one, so a
// record is read in place as the fixed-size ST_EVENT; its payload is
// meaningful up to its length, as for every event. The memory is kept
// when the block empties, so a steady flow allocates nothing.
class EventBlock {
public:
    EventBlock() = default;
    EventBlock(EventBlock&& other) noexcept { swap(other); }
    EventBlock& operator=(EventBlock&& other) noexcept {
        swap(other);
        other.clear();
        return *this;
    }
    EventBlock(const EventBlock&) = delete;
    EventBlock& operator=(const EventBlock&) = delete;

    // Appends a record and returns where its `length` payload bytes
    // (0 to 16512) are to be written.
    uint8_t* add(int32_t sender, int32_t type, int32_t length, int32_t p1, int32_t p2, int32_t p3) {
        const size_t size = bytesFor(length);
        uint8_t* payload = write(space(size), sender, type, length, p1, p2, p3);
        commit(size, 1);
        return payload;
    }
    // Many records at once: where room for `bytes` of them (see bytesFor)
    // begins; they are written there one after another and then added
    // together.
    uint8_t* space(size_t bytes) {
        reserve(bytes);
        return bytes_.get() + used_;
    }
    void commit(size_t bytes, size_t records) {
        used_ += bytes;
        count_ += records;
    }
    // Writes a record's header at `at` (in room from space()) and returns
    // where its payload goes.
    static uint8_t* write(uint8_t* at, int32_t sender, int32_t type, int32_t length, int32_t p1, int32_t p2,
                          int32_t p3) {
        ST_EVENT& event = *reinterpret_cast<ST_EVENT*>(at);
        event.sender = sender;
        event.type = type;
        event.length = length;
        event.p1 = p1;
        event.p2 = p2;
        event.p3 = p3;
        return event.payload;
    }
    void append(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1, int32_t p2, int32_t p3) {
        uint8_t* payload = add(sender, type, length, p1, p2, p3);
        if (length > 0) std::memcpy(payload, data, static_cast<size_t>(length));
    }
    // Appends the records of `other` from `at` on.
    void appendFrom(const EventBlock& other, size_t at);

    size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The records are walked by position: begin(), next(at), ... end().
    size_t begin() const { return head_; }
    size_t end() const { return used_; }
    size_t next(size_t at) const { return at + bytesFor(record(at).length); }
    const ST_EVENT& record(size_t at) const { return *reinterpret_cast<const ST_EVENT*>(bytes_.get() + at); }

    // Copies the first record (its header and payload) and drops it.
    void popFront(ST_EVENT& out);
    // Empty again; the memory stays.
    void clear() { head_ = used_ = count_ = 0; }
    void swap(EventBlock& other) noexcept;

    // The bytes a record of that payload length takes.
    static size_t bytesFor(int32_t length) {
        return (kHeader + static_cast<size_t>(length) + kWord - 1) / kWord * kWord;
    }

    // Room for `extra` more bytes of records (see bytesFor) without moving
    // the records there are.
    void reserve(size_t extra) {
        if (used_ + extra + sizeof(ST_EVENT) > capacity_) grow(extra);
    }

private:
    void grow(size_t extra);

    static constexpr size_t kHeader = offsetof(ST_EVENT, payload);
    static constexpr size_t kWord = alignof(ST_EVENT);

    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_ = 0;
    size_t head_ = 0;  // where the first record begins
    size_t used_ = 0;  // where the next record goes
    size_t count_ = 0;
};
