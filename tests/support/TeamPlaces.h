#pragma once
// The places of a role's card team, card id -> team position: set and read
// in the bundled server's store, and as the player's state holds them.
#include <map>

#include "GameData/CoreData.h"
#include "PoCpp/role_card_team_pObject.h"
#include "engine/base/Array.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"
#include "server/store/RoleState.h"

using TeamPlaces = std::map<int, int>;

// The team records of the role (read inside a PlayerTest::seed()).
inline TeamPlaces storedTeamPlaces(const gameserver::RoleState& role) {
    namespace team = gameserver::keys::team;
    TeamPlaces places;
    for (const auto& [id, record] : role.team.records()) {
        (void)id;
        places[record[team::kCard].asInt()] = record[team::kPosition].asInt();
    }
    return places;
}

// The entries of the player's card team.
inline TeamPlaces clientTeamPlaces() {
    TeamPlaces places;
    lumen::Array* list = CoreData::shareCoreData()->get_my_card_team_list();
    for (size_t i = 0; list != nullptr && i < list->count(); ++i) {
        auto* entry = list->at<role_card_team_pObject>(i);
        if (entry != nullptr) places[entry->get_card_id()] = entry->get_team_position();
    }
    return places;
}
