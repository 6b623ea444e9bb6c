#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "server/store/GameTables.h"
#include "server/store/Store.h"

namespace gameserver {

// The server's file of gift codes (game_server --gift-codes), which the
// store keeps once read:
//
//     {"gift_codes": [{"code": "100200300400", "drops": [205, 206]}]}
//
// each code with the drop_object rows (by their "id") it gives, as they
// stand. The file stays with the server: the client's packaged files are
// read by every player.
class GiftCodeFile {
public:
    // The longest code, in bytes, a player may send.
    static constexpr size_t kMaxCodeBytes = 32;

    // The codes of the file at `path`; false with `error` set when it cannot
    // be read, is not such JSON, or a code is empty, too long or given
    // twice, or names no drops or a row drop_object lacks.
    static bool load(const std::string& path, const GameTables& tables, std::vector<Store::GiftCode>& codes,
                     std::string& error);
    // The same from the file's text.
    static bool read(const std::string& text, const GameTables& tables, std::vector<Store::GiftCode>& codes,
                     std::string& error);
};

}  // namespace gameserver
