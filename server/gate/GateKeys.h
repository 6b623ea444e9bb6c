#pragma once
#include "ServiceBaseLib/check_version_keys.h"

namespace gameserver {

// The record keys and query parameters of the gate's interface: the very
// keys the client's version check reads and sends.
namespace gatekey {
using namespace check_version_keys;
constexpr const char* kReqMin = check_version_keys::kReqMinClientAppVer;
constexpr const char* kReqMax = check_version_keys::kReqMaxClientAppVer;
}  // namespace gatekey

}  // namespace gameserver
