// Equipment: putting a piece on a card, taking all of a card's pieces off,
// strengthening pieces and selling them. A piece ("game_equip") keeps its
// wearer (0 in the bag), its type, its strengthen level and its type's
// position; its position, its stats and the totals of the card wearing it
// follow on saving.
#include <algorithm>
#include <cstdint>
#include <set>
#include <vector>

#include "server/base/JsonField.h"
#include "server/base/ServerCodes.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/RuleParams.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"

namespace gameserver {

namespace {

constexpr int kEquipStrengthen = kinds::action("equip_strengthen");
constexpr int kEquipLoad = kinds::action("equip_load");
constexpr int kEquipUnloadAll = kinds::action("equip_unload_all");
constexpr int kEquipSell = kinds::action("equip_sell");
constexpr int kEquipStrengthenToTop = kinds::action("equip_strengthen_to_top");

// A piece goes up one strengthen level at a time, never past the role's
// level nor past the last level the strengthen screen shows.
constexpr int kTopStrengthenLevel = 100;
// The gold of one level: the level it reaches x the type's quality x 200,
// the cost the strengthen screen shows.
constexpr int kStrengthenGoldUnit = 200;

using keys::equip::kType;
using keys::equip::kWearer;
constexpr const char* kLevel = keys::equip::kStrengthenLevel;

// The position (1..6) of a piece's type; 0 when the type is unknown.
int positionOf(const Json::Value& piece, const GameTables& tables) {
    const int position = GameTables::value(tables.equip(JsonField::integer(piece, kType)), "position");
    return position >= 1 && position <= 6 ? position : 0;
}

// Puts piece `id` on card `card` (0: into the bag), touching the record
// only when that changes it.
void place(RecordList& equipment, int id, int card) {
    if (JsonField::integer(*equipment.find(id), kWearer) != card) (*equipment.modify(id))[kWearer] = card;
}

// The pieces card `card` (an id of the role's cards) wears.
std::vector<int> wornBy(const RecordList& equipment, int card) {
    std::vector<int> ids;
    for (const auto& [id, piece] : equipment.records())
        if (JsonField::integer(piece, kWearer) == card) ids.push_back(id);
    return ids;
}

// equip_load {"id": card, "id2": piece}: the piece goes on the card at its
// type's position. The card's piece on that position goes back to the bag;
// a piece another card wore leaves that card's position empty.
Json::Value load(RoleEdit& edit, const Json::Value& params) {
    const auto cardId = RuleParams::integer(params, "id");
    const auto pieceId = RuleParams::integer(params, "id2");
    if (!cardId || !pieceId) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    if (role.cards.find(*cardId) == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
    const Json::Value* piece = role.equipment.find(*pieceId);
    if (piece == nullptr) return RoleEdit::refuse(kRetNoSuchEquip);
    const int position = positionOf(*piece, edit.tables());
    if (position == 0) return RoleEdit::refuse(kRetNoSuchEquip);

    for (int id : wornBy(role.equipment, *cardId))
        if (id != *pieceId && positionOf(*role.equipment.find(id), edit.tables()) == position)
            place(role.equipment, id, 0);
    place(role.equipment, *pieceId, *cardId);
    return edit.commit();
}

// equip_unload_all {"id": card}: every piece the card wears goes to the bag.
Json::Value unloadAll(RoleEdit& edit, const Json::Value& params) {
    const auto cardId = RuleParams::integer(params, "id");
    if (!cardId) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    if (role.cards.find(*cardId) == nullptr) return RoleEdit::refuse(kRetNoSuchCard);
    for (int id : wornBy(role.equipment, *cardId)) place(role.equipment, id, 0);
    return edit.commit();
}

// Strengthens piece "id" by up to `steps` levels, each paid on its own, as
// far as the gold and the level cap allow; refused when not even one level
// can be had. Answers the level reached as "equip_l" and "crit" 0: a level
// is a level, no lucky extra.
Json::Value strengthen(RoleEdit& edit, const Json::Value& params, int steps) {
    const auto pieceId = RuleParams::integer(params, "id");
    if (!pieceId) return RoleEdit::refuse(kRetParamError);
    RoleState& role = edit.state();
    const Json::Value* piece = role.equipment.find(*pieceId);
    if (piece == nullptr) return RoleEdit::refuse(kRetNoSuchEquip);
    const Json::Value* type = edit.tables().equip(JsonField::integer(*piece, kType));
    if (type == nullptr) return RoleEdit::refuse(kRetNoSuchEquip);

    const int quality = std::max(0, GameTables::value(type, "quality"));
    const int cap = std::min(role.role.get(keys::role::kLevel), kTopStrengthenLevel);
    int level = std::max(0, JsonField::integer(*piece, kLevel));
    int gained = 0;
    int refusal = kRetOk;
    for (; gained < steps; ++gained) {
        if (level >= cap) {
            refusal = kRetMaxLevel;
            break;
        }
        const int64_t cost = static_cast<int64_t>(level + 1) * quality * kStrengthenGoldUnit;
        if (!RoleEdit::addBalance(role.role, keys::role::kGold, -cost)) {
            refusal = kRetGoldShort;
            break;
        }
        ++level;
    }
    if (gained == 0) return RoleEdit::refuse(refusal);
    (*role.equipment.modify(*pieceId))[kLevel] = level;
    TaskProgress::add(edit, TaskProgress::kStrengthening, gained);
    Json::Value extra(Json::objectValue);
    extra["crit"] = 0;
    extra["equip_l"] = level;
    return edit.commit(extra);
}

// equip_sell {"id_array"}: pieces in the bag, each named once, sold for
// their type's sell_price; all of them or none.
Json::Value sell(RoleEdit& edit, const Json::Value& params) {
    const auto ids = RuleParams::integers(params, "id_array");
    if (!ids) return RoleEdit::refuse(kRetParamError);
    if (ids->empty()) return RoleEdit::refuse(kRetBadCount);
    RoleState& role = edit.state();
    std::set<int> seen;
    int64_t gold = 0;
    for (int id : *ids) {
        if (!seen.insert(id).second) return RoleEdit::refuse(kRetParamError);
        const Json::Value* piece = role.equipment.find(id);
        if (piece == nullptr) return RoleEdit::refuse(kRetNoSuchEquip);
        if (JsonField::integer(*piece, kWearer) != 0) return RoleEdit::refuse(kRetConditions);  // take it off first
        const Json::Value* type = edit.tables().equip(JsonField::integer(*piece, kType));
        if (type == nullptr) return RoleEdit::refuse(kRetNoSuchEquip);
        gold += std::max(0, GameTables::value(type, "sell_price"));
        role.equipment.remove(id);
    }
    if (!RoleEdit::addBalance(role.role, keys::role::kGold, gold)) return RoleEdit::refuse(kRetBadCount);
    return edit.commit();
}

}  // namespace

void installEquipRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kEquipLoad, load);
    RoleEdit::addAction(handlers, world, kEquipUnloadAll, unloadAll);
    RoleEdit::addAction(handlers, world, kEquipStrengthen,
                        [](RoleEdit& edit, const Json::Value& params) { return strengthen(edit, params, 1); });
    RoleEdit::addAction(handlers, world, kEquipStrengthenToTop, [](RoleEdit& edit, const Json::Value& params) {
        return strengthen(edit, params, kTopStrengthenLevel);
    });
    RoleEdit::addAction(handlers, world, kEquipSell, sell);
}

}  // namespace gameserver
