#include "ServiceBaseLib/StreamCipher.h"

#include "ServiceBaseLib/WireProtocol.h"

void StreamCipher::reset() {
    for (auto& a : a_) a = wire::kCipherFill;
    b_[0] = wire::kCipherSeed;
    for (int k = 0; k < 255; ++k) {
        unsigned b = b_[k];
        b_[k + 1] = static_cast<uint8_t>((b * (b * wire::kCipherM + wire::kCipherN) + wire::kCipherQ) & 0xFF);
    }
    i_ = 0;
    j_ = 0;
}

void StreamCipher::apply(uint8_t* bytes, size_t length) {
    for (size_t k = 0; k < length; ++k) {
        bytes[k] ^= static_cast<uint8_t>(a_[i_] ^ b_[j_]);
        if (++i_ == 256) {
            i_ = 0;
            if (++j_ == 256) j_ = 0;
        }
    }
}
