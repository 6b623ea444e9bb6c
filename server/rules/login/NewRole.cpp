/*
 * Builds a new role in two stages. The role, detail and meta records are first filled from the
 * level-1 table row and handed to the world, because an edit needs a role the world already holds.
 * The edit then adds the card, formation, items, skills and login progress, runs the caller's
 * extra step and commits it all with the name. When the commit is refused, the world forgets the
 * role again, so memory and store agree.
 */
#include "server/rules/login/NewRole.h"

#include <utility>

#include "server/base/ServerCodes.h"
#include "server/rules/draw/DrawOffer.h"
#include "server/rules/task/OnlineAward.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

using Rec = RoleRecords;

// What a new role starts with.
constexpr int kStartGold = 20000;
constexpr int kStartStone = 100;
constexpr int kStartDiamonds = 500;
constexpr int kStartCardExp = 2000;
constexpr int kStartTitle = 1;
// Each entry is an item type and the size of its stack; a type the item table lacks is skipped
// when the items are given.
constexpr struct { int type, count; } kStartItems[] = {{32, 2}, {39, 2}, {42, 2}};
// The captain's place in the formation.
constexpr int kStartPosition = 1;

}  // namespace

// The connection must carry an account that has no role yet, since the fresh state is handed to
// the world under that account. `cardType` must be in the card table, because its row is
// dereferenced without a test.
int NewRole::make(GameWorld& world, const ConnectionState& connection, const std::string& name, int cardType,
                  const std::function<void(RoleEdit&)>& extra) {
    const int64_t account = connection.accountId();
    const GameTables& tables = world.tables();
    RoleState state;
    const Json::Value* level1 = tables.roleExp(1);
    // Used for both the current value and the maximum, as is the activity below, so the role
    // starts with both full.
    const int stamina = GameTables::value(level1, "max_stamina");
    const int activity = GameTables::value(level1, "max_activity");
    const Json::Int64 owner = account;
    // The role's id is its account number, which fits the rule of one role per account.
    state.role.reset(Rec::record({{keys::role::kId, owner},
                                  {keys::role::kAccount, owner},
                                  {keys::role::kName, name},
                                  {keys::role::kLevel, 1},
                                  {keys::role::kStamina, stamina},
                                  {keys::role::kMaxStamina, stamina},
                                  {keys::role::kActivity, activity},
                                  {keys::role::kMaxActivity, activity},
                                  {keys::role::kGold, kStartGold},
                                  {keys::role::kStone, kStartStone},
                                  {keys::role::kDiamonds, kStartDiamonds},
                                  {keys::role::kTitle, kStartTitle},
                                  {keys::role::kCardExp, kStartCardExp},
                                  // The newbie guide's first draw is paid with these.
                                  {keys::role::kRelationPoints, DrawOffer::oneFriendDraw(tables)}},
                                 Rec::zeroed(keys::role::kAll)));
    const auto& skills = tables.rows("role_skill");
    // The first row of the skill table becomes the selected skill, or 0 when the table is empty.
    const int firstSkill = skills.empty() ? 0 : GameTables::value(&skills.front(), "id");
    // Read once, so the stamina and activity check times start equal.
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
    // `state` has been moved from, so the role is reached only through the edit from here on.
    RoleState& role = edit.state();
    // Comes before the formation row, which needs the new card's id. The captain mark on the card
    // and the leader flag in that row describe the same place and must agree.
    const int cardId = RoleRecords::addCard(edit, *tables.cardType(cardType), keys::card::kCaptain);
    role.team.add(Rec::record({{keys::team::kId, edit.newId(keys::stored::kTeam)},
                               {keys::team::kAccount, owner},
                               {keys::team::kCard, cardId},
                               {keys::team::kCardType, cardType},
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
    // Runs after the starting records, so it can build on them, and before cardLevels(), so cards
    // it adds are counted too.
    if (extra) extra(edit);          // saved with the role, or not at all
    TaskProgress::cardLevels(edit);  // the level chain starts from the cards the role starts with

    // The reply says only that the role exists: the client loads it next.
    const Json::Value saved = edit.commit(Json::Value(Json::objectValue), &name);
    // Otherwise world.role() would still find the role, and another try at creating it would be
    // refused with kRetConditions.
    if (saved["ret"] != kRetOk) world.forget(account);  // the role was never stored
    return saved["ret"].asInt();
}

}  // namespace gameserver
