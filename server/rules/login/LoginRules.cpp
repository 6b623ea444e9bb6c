// Login and role creation.
#include <optional>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/login/NewRole.h"
#include "server/rules/login/RoleName.h"
#include "server/rules/login/RoleSeed.h"
#include "server/rules/task/OnlineAward.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

constexpr int kLogin = kinds::action("login");
constexpr int kCreateRole = kinds::action("create_role");

}  // namespace

void installLoginRules(HandlerRegistry& handlers, GameWorld& world, const RoleSeed& seed) {
    handlers.add(kAction, kLogin, [&world](const Json::Value& params, ConnectionState& connection) {
        // The channel's ticket names the account; the password and the
        // account name the client sends carry nothing here.
        const std::optional<std::string> ticket = RuleParams::text(params, "l_k");
        if (!ticket || ticket->empty()) return RoleEdit::refuse(kRetParamError);
        const int64_t account = world.store().accountForTicket(*ticket);
        if (account == 0) return RoleEdit::refuse(kRetUnknown);
        connection.setAccountId(account);
        if (world.role(account) == nullptr) return RoleEdit::refuse(kRetNoRole);
        // The stamina and activity that came back while the player was
        // away are credited and saved before the client loads the role.
        RoleEdit edit(world, connection);
        // A login on a new local day counts for the login chains, and the
        // online award waits from now.
        TaskProgress::login(edit, world.now());
        OnlineAward::login(edit, world.now());
        if (!edit.state().changed()) return RoleEdit::refuse(kRetOk);
        return RoleEdit::refuse(edit.commit()["ret"].asInt());
    });

    handlers.add(kAction, kCreateRole, [&world, seed](const Json::Value& params, ConnectionState& connection) {
        const int64_t account = connection.accountId();
        if (account == 0) return RoleEdit::refuse(kRetNoAccount);
        if (world.role(account) != nullptr) return RoleEdit::refuse(kRetConditions);  // one role per account
        const std::optional<std::string> name = RuleParams::text(params, "role_name");
        const std::optional<int> cardType = RuleParams::integer(params, "card_id");
        if (!name || !cardType) return RoleEdit::refuse(kRetParamError);
        if (const int refusal = RoleName::check(*name)) return RoleEdit::refuse(refusal);
        const GameTables& tables = world.tables();
        if (tables.find("create_role_card", "card_type", *cardType) == nullptr || tables.cardType(*cardType) == nullptr)
            return RoleEdit::refuse(kRetParamError);
        if (world.store().nameTaken(*name)) return RoleEdit::refuse(kRetNameTaken);

        return RoleEdit::refuse(
            NewRole::make(world, connection, *name, *cardType, [&seed](RoleEdit& edit) { seed.apply(edit); }));
    });
}

}  // namespace gameserver
