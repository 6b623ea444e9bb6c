#pragma once
#include <cstdint>

#include "ServiceBaseLib/WireProtocol.h"

namespace gameserver {

// Frame types, as handlers are registered under them.
constexpr uint32_t kQuery = wire::kFrameQuery;
constexpr uint32_t kPush = wire::kFramePush;
constexpr uint32_t kAction = wire::kFrameAction;

// "ret" codes of reply data. Failures are string-table ids the client shows.
constexpr int kRetOk = 0;
constexpr int kRetParamError = 100022;  // 参数错误 (parameter error)

}  // namespace gameserver
