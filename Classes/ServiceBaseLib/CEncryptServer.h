#pragma once
#include <cstdint>

#include "ServiceBaseLib/StreamCipher.h"

// The receiving direction's cipher (the parameters are not used by the keystream).
template <uint32_t P1 = 0, uint32_t P2 = 0>
class CEncryptServer : public StreamCipher {};
