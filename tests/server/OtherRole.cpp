/*
 * Logs a second player in over its own session, making the role when its ticket has none yet.
 */
#include "server/OtherRole.h"

#include <utility>

#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"

using namespace gameserver;

OtherRole::OtherRole(RulesServerThread& server, std::string ticket, std::string name)
    : server_(server), ticket_(std::move(ticket)), name_(std::move(name)) {
    reconnect();
}

bool OtherRole::reconnect() {
    // Cleared first, so that a failed login leaves ok() false instead of keeping the old id.
    id_ = 0;
    session_ = std::make_unique<RoleSession>(server_.port(), server_.tables());
    return logIn();
}

bool OtherRole::logIn() {
    const int login = session_->login(ticket_);
    if (login == kRetNoRole && !session_->newRole(ticket_, name_)) return false;
    if (login != kRetOk && login != kRetNoRole) return false;
    const Json::Value account = role()[keys::role::kAccount];
    id_ = account.isInt64() ? account.asInt64() : 0;
    return ok();
}
