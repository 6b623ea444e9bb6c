// The card team: the battle team (captain and members) with its formation,
// the captain, and the guard team. The role skills and the stamina and
// activity purchases are in RoleRules.cpp.
//
// A card of the team has a "game_role_card_team" record (the card, its card
// type, its position and the captain flag) and its team mark on the card
// (none, battle team, captain or guard). The battle team stands on the
// formation's six places 0..5, the guards on places 6..10, outside what the
// formation editor shows and sends back. The client reads the marks from
// the change set ("list_card" "_mod") and the records again with the
// card-team query.
#include <optional>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

constexpr int kSwitchFormation = kinds::action("switch_formation_card");
constexpr int kSetTeamLeader = kinds::action("set_team_leader");
constexpr int kSwitchOneByOne = kinds::action("switch_team_card_one_by_one");

using keys::card::kCaptain;
using keys::card::kGuard;
using keys::card::kMember;
constexpr int kFree = keys::card::kNotInTeam;

constexpr int kFormationPlaces = 6;  // battle-team places 0..5
constexpr int kFirstGuardPlace = kFormationPlaces;
constexpr int kGuardPlaces = 5;  // the guard panel's five slots

int markOf(const Json::Value& card) { return JsonField::integer(card, keys::card::kInTeam); }
bool inBattle(int mark) { return mark == kMember || mark == kCaptain; }

// The team record that holds the card; 0 when none does.
int placeOf(const RoleState& role, int cardId) {
    for (const auto& [id, place] : role.team.records())
        if (JsonField::integer(place, keys::team::kCard) == cardId) return id;
    return 0;
}

void setMark(RoleState& role, int cardId, int mark) {
    const Json::Value* card = role.cards.find(cardId);
    if (card != nullptr && markOf(*card) != mark) (*role.cards.modify(cardId))[keys::card::kInTeam] = mark;
}

// The lowest of `count` places from `first` that no team record takes;
// nothing when all are taken.
std::optional<int> freePlace(const RoleState& role, int first, int count) {
    for (int position = first; position < first + count; ++position) {
        bool taken = false;
        for (const auto& [id, place] : role.team.records()) {
            (void)id;
            taken = taken || JsonField::integer(place, keys::team::kPosition) == position;
        }
        if (!taken) return position;
    }
    return std::nullopt;
}

// What the battle team weighs against the role level's limits: its cards
// and the command their card types ask for.
struct BattleLoad {
    int cards = 0;
    long long command = 0;
};

BattleLoad battleLoad(const RoleState& role, const GameTables& tables) {
    BattleLoad load;
    for (const auto& [id, card] : role.cards.records()) {
        (void)id;
        if (!inBattle(markOf(card))) continue;
        ++load.cards;
        load.command += GameTables::value(tables.cardType(JsonField::integer(card, keys::card::kType)), "req_command");
    }
    return load;
}

// A change of the battle team may not take it past the cards and the
// command of the role's level; one that does not add to an excess (a
// removal, a cheaper card) is let through.
int checkLimits(const BattleLoad& before, const RoleState& role, const GameTables& tables) {
    const BattleLoad after = battleLoad(role, tables);
    const Json::Value* level = tables.roleExp(role.role.get(keys::role::kLevel));
    if (after.cards > before.cards && after.cards > GameTables::value(level, "max_card_in_formation"))
        return kRetTeamFull;
    if (after.command > before.command && after.command > GameTables::value(level, "command")) return kRetConditions;
    return kRetOk;
}

// The card `cardId` takes the team record `placeId` with team mark `mark`.
void seat(RoleEdit& edit, int placeId, int cardId, int mark) {
    RoleState& role = edit.state();
    Json::Value& place = *role.team.modify(placeId);
    place[keys::team::kCard] = cardId;
    place[keys::team::kCardType] = JsonField::integer((*role.cards.find(cardId)), keys::card::kType);
    place[keys::team::kIsLeader] = mark == kCaptain ? 1 : 0;
    setMark(role, cardId, mark);
}

// A new team record for the card on the first free place of its team.
int join(RoleEdit& edit, int cardId, int mark) {
    RoleState& role = edit.state();
    const bool guard = mark == kGuard;
    const std::optional<int> position =
        guard ? freePlace(role, kFirstGuardPlace, kGuardPlaces) : freePlace(role, 0, kFormationPlaces);
    if (!position) return kRetTeamFull;
    const Json::Value& card = *role.cards.find(cardId);
    role.team.add(RoleRecords::record({{keys::team::kId, edit.newId(keys::stored::kTeam)},
                                       {keys::team::kAccount, static_cast<Json::Int64>(edit.account())},
                                       {keys::team::kCard, cardId},
                                       {keys::team::kCardType, JsonField::integer(card, keys::card::kType)},
                                       {keys::team::kPosition, *position},
                                       {keys::team::kIsLeader, mark == kCaptain ? 1 : 0}}));
    setMark(role, cardId, mark);
    return kRetOk;
}

void leave(RoleState& role, int cardId) {
    while (const int placeId = placeOf(role, cardId)) role.team.remove(placeId);
    setMark(role, cardId, kFree);
}

// The card `newId` (outside the team) takes the place and the job of the
// team card `oldId`, which leaves the team.
int replace(RoleEdit& edit, int oldId, int newId) {
    RoleState& role = edit.state();
    const int mark = markOf(*role.cards.find(oldId));
    const int placeId = placeOf(role, oldId);
    setMark(role, oldId, kFree);
    if (placeId == 0) return join(edit, newId, mark);  // a mark without a record: its place is a free one
    seat(edit, placeId, newId, mark);
    return kRetOk;
}

int captainOf(const RoleState& role) {
    for (const auto& [id, card] : role.cards.records())
        if (markOf(card) == kCaptain) return id;
    return 0;
}

// The card ids a request names: positive, or 0 where the request allows an
// empty place.
bool validCardId(const std::optional<int>& id, bool zeroAllowed) {
    return id && (*id > 0 || (zeroAllowed && *id == 0));
}

// switch_team_card_one_by_one: one card into, out of or in place of another in the battle
// team ("id" 1) or the guards ("id" 0). "old_card_id" 0 adds the new card
// to the team named; "new_card_id" 0 takes the old card out; with both the
// new card takes the old card's place and job, in whichever team that is.
Json::Value switchOneByOne(RoleEdit& edit, const Json::Value& params) {
    const auto oldId = RuleParams::integer(params, "old_card_id");
    const auto newId = RuleParams::integer(params, "new_card_id");
    const auto team = RuleParams::integer(params, "id");
    if (!validCardId(oldId, true) || !validCardId(newId, true) || !team || (*team != 0 && *team != 1) ||
        *oldId == *newId)
        return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const Json::Value* oldCard = *oldId != 0 ? role.cards.find(*oldId) : nullptr;
    const Json::Value* newCard = *newId != 0 ? role.cards.find(*newId) : nullptr;
    if ((*oldId != 0 && oldCard == nullptr) || (*newId != 0 && newCard == nullptr))
        return RoleEdit::refuse(kRetNoSuchCard);
    if (oldCard != nullptr && markOf(*oldCard) == kFree) return RoleEdit::refuse(kRetNoSuchObject);
    if (newCard != nullptr && markOf(*newCard) != kFree) return RoleEdit::refuse(kRetInTeam);
    if (oldCard != nullptr && newCard == nullptr && markOf(*oldCard) == kCaptain) return RoleEdit::refuse(kRetCaptain);

    const BattleLoad before = battleLoad(role, edit.tables());
    int result = kRetOk;
    if (oldCard == nullptr) {
        result = join(edit, *newId, *team == 1 ? kMember : kGuard);
    } else if (newCard == nullptr) {
        leave(role, *oldId);
    } else {
        result = replace(edit, *oldId, *newId);
    }
    if (result == kRetOk) result = checkLimits(before, role, edit.tables());
    return result == kRetOk ? edit.commit() : RoleEdit::refuse(result);
}

// set_team_leader: the card becomes the captain. A card outside the team takes
// the captain's place, the old captain leaving the team; a battle-team
// member swaps jobs with the captain, each keeping its place. Guards are
// taken out of the guards first by the client, so one is refused.
Json::Value setTeamLeader(RoleEdit& edit, const Json::Value& params) {
    const auto cardId = RuleParams::integer(params, "id");
    if (!validCardId(cardId, false)) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const Json::Value* card = role.cards.find(*cardId);
    if (card == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
    const int mark = markOf(*card);
    if (mark == kGuard) return RoleEdit::refuse(kRetInTeam);
    if (mark == kCaptain) return edit.commit();

    const BattleLoad before = battleLoad(role, edit.tables());
    const int captain = captainOf(role);
    int result = kRetOk;
    if (mark == kMember) {
        const int memberPlace = placeOf(role, *cardId);
        const int captainPlace = captain != 0 ? placeOf(role, captain) : 0;
        if (memberPlace == 0 || (captain != 0 && captainPlace == 0)) return RoleEdit::refuse(kRetNoSuchObject);
        seat(edit, memberPlace, *cardId, kCaptain);
        if (captain != 0) seat(edit, captainPlace, captain, kMember);
    } else if (captain != 0) {
        result = replace(edit, captain, *cardId);
    } else {
        result = join(edit, *cardId, kCaptain);  // a team that lost its captain gets one back
    }
    if (result == kRetOk) result = checkLimits(before, role, edit.tables());
    return result == kRetOk ? edit.commit() : RoleEdit::refuse(result);
}

// switch_formation_card: the formation editor's new places of battle-team cards,
// [{"card_id", "position"}, ...]. Cards not named keep their places; no
// two battle-team cards may end on the same place.
Json::Value switchFormation(RoleEdit& edit, const Json::Value& params) {
    if (!params.isObject() || !params["position_array"].isArray()) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    std::vector<int> moved;
    for (const Json::Value& entry : params["position_array"]) {
        const auto cardId = RuleParams::integer(entry, "card_id");
        const auto position = RuleParams::integer(entry, "position");
        if (!validCardId(cardId, false) || !position || *position < 0 || *position >= kFormationPlaces)
            return RoleEdit::refuse(kRetParamError);
        const Json::Value* card = role.cards.find(*cardId);
        if (card == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
        const int placeId = placeOf(role, *cardId);
        if (!inBattle(markOf(*card)) || placeId == 0) return RoleEdit::refuse(kRetNoSuchObject);
        for (int other : moved)
            if (other == *cardId) return RoleEdit::refuse(kRetParamError);
        moved.push_back(*cardId);
        if (JsonField::integer((*role.team.find(placeId)), keys::team::kPosition) != *position)
            (*role.team.modify(placeId))[keys::team::kPosition] = *position;
    }
    std::vector<int> taken;
    for (const auto& [id, place] : role.team.records()) {
        (void)id;
        const Json::Value* card = role.cards.find(JsonField::integer(place, keys::team::kCard));
        if (card == nullptr || !inBattle(markOf(*card))) continue;
        for (int position : taken)
            if (position == JsonField::integer(place, keys::team::kPosition)) return RoleEdit::refuse(kRetParamError);
        taken.push_back(JsonField::integer(place, keys::team::kPosition));
    }
    return edit.commit();
}

}  // namespace

void installTeamRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kSwitchFormation, switchFormation);
    RoleEdit::addAction(handlers, world, kSetTeamLeader, setTeamLeader);
    RoleEdit::addAction(handlers, world, kSwitchOneByOne, switchOneByOne);
}

}  // namespace gameserver
