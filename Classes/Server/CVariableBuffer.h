#pragma once
#include <cstddef>
#include <cstdint>

// A view over the variable part of a frame: a 32-bit length word at a fixed
// offset of the frame buffer, the data right after it.
class CVariableBuffer {
public:
    CVariableBuffer(uint8_t* frame, size_t lengthOffset, size_t capacity)
        : frame_(frame), offset_(lengthOffset), capacity_(capacity) {}

    size_t GetOffset() const { return offset_ + 4; }
    size_t GetLength() const { return length_; }
    const uint8_t* GetData() const { return frame_ + offset_ + 4; }

    // Copies the data and writes the length word; false (nothing written)
    // when it does not fit.
    bool SetBuffer(const uint8_t* data, size_t length);
    bool AddBuffer(const uint8_t* data, size_t length);
    // Reloads the length from the length word.
    void Update();
    void Clear();

private:
    uint8_t* frame_;
    size_t offset_;
    size_t capacity_;  // bytes the data may use
    size_t length_ = 0;
};
