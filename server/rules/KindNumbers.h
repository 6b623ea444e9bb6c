#pragma once
// The client's request kinds by name, with the number each is sent with,
// read from the client's own kind tables. Rules register their handlers
// under these numbers:
//
//     constexpr int kUpgradeLevel = kinds::action("upgrade_card_level");
//
// Looked up in a constant expression, a name the client lacks does not
// compile, and a renumbered kind moves its handler with it.
#include <cstddef>
#include <stdexcept>
#include <string_view>

#include "Protocol/ActionKinds.h"
#include "Protocol/QueryKinds.h"

namespace gameserver::kinds {

struct Kind {
    std::string_view name;
    int sent;
};

#define SERVER_KIND_OF_ROW(NO, SENT, K, ...) Kind{#K, SENT},
inline constexpr Kind kActions[] = {ACTION_KINDS(SERVER_KIND_OF_ROW)};
inline constexpr Kind kQueries[] = {QUERY_KINDS(SERVER_KIND_OF_ROW)};
#undef SERVER_KIND_OF_ROW

template <size_t N>
constexpr int sent(const Kind (&kinds)[N], std::string_view name) {
    for (const Kind& kind : kinds)
        if (kind.name == name) return kind.sent;
    throw std::logic_error("not a kind of the client");
}

constexpr int action(std::string_view name) { return sent(kActions, name); }
constexpr int query(std::string_view name) { return sent(kQueries, name); }

}  // namespace gameserver::kinds
