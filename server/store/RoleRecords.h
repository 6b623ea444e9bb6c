#pragma once
#include <cstddef>
#include <initializer_list>
#include <utility>

#include <json/value.h>

namespace gameserver {

class RecordList;
class RoleEdit;
struct RoleState;

// Building the records of a role under the client's short keys.
class RoleRecords {
public:
    // `base` (by default an empty record) with the values under their keys
    // (RecordKeys.h).
    static Json::Value record(std::initializer_list<std::pair<const char*, Json::Value>> values,
                              Json::Value base = Json::Value(Json::objectValue));
    // A record with every one of `keys` at 0, for the values filled later.
    template <size_t N>
    static Json::Value zeroed(const char* const (&keys)[N]) {
        Json::Value record(Json::objectValue);
        for (const char* key : keys) record[key] = 0;
        return record;
    }

    // Adds a new card of card type `type` (a card_type row) at the type's
    // first level with team mark `inTeam` (0 none, 1 battle team, 2 captain,
    // 3 guard), its type's skills and its handbook entry; its stats are
    // filled when the edit is saved. Returns the card's id.
    static int addCard(RoleEdit& edit, const Json::Value& type, int inTeam);
    // Replaces the card's skills by those of card type `type`, keeping the
    // level of a skill the card already had in the same slot when higher.
    static void resetCardSkills(RoleEdit& edit, int cardId, const Json::Value& type);
    // Brings the handbook entry of a card type up to date after one of its
    // cards came or left: state 2 while the role owns a card of the type,
    // 1 once its last one has left; a type never owned has no entry.
    static void noteExhibit(RoleEdit& edit, int cardType);

    // A role holds one stack of each item (and chip) type: credits `count`
    // of `type` to the role's list `list` (stored under `kind`), added to
    // the type's stack when there is one, else in a new stack. Returns the
    // stack's id.
    static int addStack(RoleEdit& edit, RecordList RoleState::*list, const char* kind, int type, int count);
    // Roles saved before may hold several stacks of one type: their counts
    // go into the last one (the one the client reads) and the others are
    // removed. Returns the id of the type's stack, 0 when there is none.
    static int gatherStacks(RecordList& stacks, int type);
    // A stack's count; 0 when it holds no positive integer.
    static int stackCount(const Json::Value& stack);
};

}  // namespace gameserver
