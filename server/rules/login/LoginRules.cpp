// Login and role creation.
#include <optional>
#include <string>

#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/login/RoleName.h"
#include "server/rules/login/RoleSeed.h"
#include "server/rules/task/OnlineAward.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

using Rec = RoleRecords;

constexpr int kLogin = kinds::action("login");
constexpr int kCreateRole = kinds::action("create_role");

// What a new role starts with.
constexpr int kStartGold = 20000;
constexpr int kStartStone = 100;
constexpr int kStartDiamonds = 500;
constexpr int kStartCardExp = 2000;
constexpr int kStartTitle = 1;
constexpr struct { int type, count; } kStartItems[] = {{32, 2}, {39, 2}, {42, 2}};
// The captain's place in the formation.
constexpr int kStartPosition = 1;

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

        RoleState state;
        const Json::Value* level1 = tables.roleExp(1);
        const int stamina = GameTables::value(level1, "max_stamina");
        const int activity = GameTables::value(level1, "max_activity");
        const Json::Int64 owner = account;
        state.role.reset(Rec::record({{keys::role::kId, owner},
                                      {keys::role::kAccount, owner},
                                      {keys::role::kName, *name},
                                      {keys::role::kLevel, 1},
                                      {keys::role::kStamina, stamina},
                                      {keys::role::kMaxStamina, stamina},
                                      {keys::role::kActivity, activity},
                                      {keys::role::kMaxActivity, activity},
                                      {keys::role::kGold, kStartGold},
                                      {keys::role::kStone, kStartStone},
                                      {keys::role::kDiamonds, kStartDiamonds},
                                      {keys::role::kTitle, kStartTitle},
                                      {keys::role::kCardExp, kStartCardExp}},
                                     Rec::zeroed(keys::role::kAll)));
        const auto& skills = tables.rows("role_skill");
        const int firstSkill = skills.empty() ? 0 : GameTables::value(&skills.front(), "id");
        const Json::Int64 now = world.now();
        state.detail.reset(Rec::record({{keys::detail::kId, owner},
                                        {keys::detail::kAccount, owner},
                                        {keys::detail::kRoleSkill, firstSkill},
                                        {keys::detail::kLastCheckStamina, now},
                                        {keys::detail::kLastCheckActivity, now},
                                        {keys::detail::kMaxCards, GameTables::value(level1, "add_max_card_count")},
                                        {keys::detail::kMaxItems, GameTables::value(level1, "add_max_item_count")},
                                        {keys::detail::kMaxFriends, GameTables::value(level1, "add_max_friend_count")}},
                                       Rec::zeroed(keys::detail::kAll)));
        state.meta.reset(Json::Value(Json::objectValue));
        world.keep(account, std::move(state));  // so the edit below has a role to change

        RoleEdit edit(world, connection);
        RoleState& role = edit.state();
        const int cardId = RoleRecords::addCard(edit, *tables.cardType(*cardType), keys::card::kCaptain);
        role.team.add(Rec::record({{keys::team::kId, edit.newId(keys::stored::kTeam)},
                                   {keys::team::kAccount, owner},
                                   {keys::team::kCard, cardId},
                                   {keys::team::kCardType, *cardType},
                                   {keys::team::kPosition, kStartPosition},
                                   {keys::team::kIsLeader, 1}}));
        for (const auto& item : kStartItems)
            if (tables.itemType(item.type) != nullptr)
                Rec::addStack(edit, &RoleState::items, keys::stored::kItems, item.type, item.count);
        for (const Json::Value& skill : skills)
            role.roleSkills.add(Rec::record({{keys::roleSkill::kId, edit.newId(keys::stored::kRoleSkills)},
                                             {keys::roleSkill::kAccount, owner},
                                             {keys::roleSkill::kType, GameTables::value(&skill, "id")},
                                             {keys::roleSkill::kLevel, 1}}));
        role.meta.set(keys::meta::kGuide, 0);
        // The day the role is made is its first login day.
        TaskProgress::login(edit, world.now());
        OnlineAward::login(edit, world.now());
        seed.apply(edit);                // saved with the role, or not at all
        TaskProgress::cardLevels(edit);  // the level chain starts from the cards the role starts with

        // The reply says only that the role exists: the client loads it next.
        const Json::Value saved = edit.commit(Json::Value(Json::objectValue), &*name);
        if (saved["ret"] != kRetOk) world.forget(account);  // the role was never stored
        return RoleEdit::refuse(saved["ret"].asInt());
    });
}

}  // namespace gameserver
