#pragma once
#include <cstddef>
#include <string>

#include "server/gate/GateCatalog.h"

namespace gameserver {

// The texts of the gate's two questions. The client reads a reply into a
// 1024-byte buffer, so a reply never passes 1023 bytes: a list holds as many
// records as fit, in order, and the rest wait for the next question.
class GateReplies {
public:
    static constexpr size_t kMaxReply = 1023;

    // {"app_ver": the stored record, "res_ver_list": the packages above
    // `clientResVer`, oldest first, each "download_url" being `baseAddress`
    // (ending with "/") + "packages/" + its file}.
    static std::string version(const GateCatalog& catalog, const std::string& baseAddress, int clientResVer);
    // The servers whose client range holds `clientAppVer`, in stored order.
    static std::string serverList(const GateCatalog& catalog, int clientAppVer);

    // A query value that is a whole decimal int (an optional '-', digits).
    static bool readInteger(const std::string& text, int& out);
};

}  // namespace gameserver
