/*
 * Keeps a role's run as single values in its meta record and picks the opponents for it. Reads and
 * writes go through one pair of accessors that add the key prefix and turn missing values into
 * defaults. A restart resets the progress and ends by drawing an opponent, whose name, level and
 * cards are copied into the run, so the record for the client is built from the role alone.
 */
#include "server/rules/road/RoadRun.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace run = keys::roadRun;

namespace {

// Taken from the key list, so the loops below cover exactly the card slots the run has; the level
// keys are walked with the same index.
constexpr size_t kOpponentCards = std::size(run::kCardTypes);

// The run's integer values in key order after the account.
constexpr const char* kNumbers[] = {run::kLastResetDate, run::kDayResets,  run::kTop, run::kAwarded,
                                    run::kRivalAccount,  run::kRivalLevel, run::kLife};

}  // namespace

std::vector<int> RoadRun::opponentCards(const RoleState& rival) {
    std::vector<std::pair<int, int>> slots;  // position, card id
    for (const auto& [id, slot] : rival.team.records())
        slots.emplace_back(slot[keys::team::kPosition].asInt(), slot[keys::team::kCard].asInt());
    // Pairs sort by position first and by card id where positions are equal, so the order does not
    // hang on the order of the team records.
    std::sort(slots.begin(), slots.end());
    std::vector<int> cards;
    // A slot whose card the role does not hold is skipped without using up a place, and a later
    // slot moves up.
    for (const auto& slot : slots)
        if (rival.cards.find(slot.second) != nullptr && cards.size() < kOpponentCards) cards.push_back(slot.second);
    return cards;
}

std::string RoadRun::stored(const char* runKey) { return std::string(keys::meta::kRoadPrefix) + runKey; }

Json::Value RoadRun::get(const RoleState& role, const char* runKey) {
    const Json::Value& value = role.meta.value()[stored(runKey)];
    // The key is compared by its text, as two pointers to equal names need not be equal. The name
    // defaults to an empty string, the other values to 0.
    if (runKey == std::string(run::kRivalName)) return value.isString() ? value : Json::Value("");
    return value.isIntegral() ? value : Json::Value(0);
}

void RoadRun::set(Record& meta, const char* runKey, const Json::Value& value) {
    meta.set(stored(runKey).c_str(), value);
}

bool RoadRun::started(const RoleState& role) { return role.meta.get(keys::meta::kRoadStarted) != 0; }

void RoadRun::restart(GameWorld& world, RoleState& role, int64_t account) {
    // The day's reset count and date are left alone, so a new run does not give back a reset
    // already used.
    role.meta.set(keys::meta::kRoadStarted, 1);
    set(role.meta, run::kTop, 0);
    set(role.meta, run::kAwarded, 0);
    set(role.meta, run::kLife, kLife);
    drawOpponent(world, role, account);
}

void RoadRun::drawOpponent(GameWorld& world, RoleState& role, int64_t account) {
    std::vector<int64_t> others;
    for (int64_t other : world.store().roleAccounts())
        if (other != account && world.role(other) != nullptr) others.push_back(other);
    const RoleState* rival = nullptr;
    int64_t rivalAccount = 0;
    // Drawing needs at least one candidate; with none, account 0 and empty slots are written
    // below.
    if (!others.empty()) {
        RoleRandom draws(role, account, kOpponentDraw);
        rivalAccount = others[static_cast<size_t>(draws.below(static_cast<int>(others.size())))];
        rival = world.role(rivalAccount);
    }
    std::vector<std::pair<int, int>> cards;  // type, level
    if (rival != nullptr)
        for (int id : opponentCards(*rival)) {
            // Can be followed without a null test, since opponentCards returns only ids found in
            // these cards.
            const Json::Value& card = *rival->cards.find(id);
            cards.emplace_back(card[keys::card::kType].asInt(), card[keys::card::kLevel].asInt());
        }
    set(role.meta, run::kRivalAccount, static_cast<Json::Int64>(rivalAccount));
    set(role.meta, run::kRivalName, rival != nullptr ? rival->role.value()[keys::role::kName] : Json::Value(""));
    set(role.meta, run::kRivalLevel, rival != nullptr ? rival->role.get(keys::role::kLevel) : 0);
    // Every slot is written, also the unused ones: an opponent with 3 cards gets zeros from the
    // fourth on, or cards of the previous opponent would remain.
    for (size_t at = 0; at < kOpponentCards; ++at) {
        set(role.meta, run::kCardTypes[at], at < cards.size() ? cards[at].first : 0);
        set(role.meta, run::kCardLevels[at], at < cards.size() ? cards[at].second : 0);
    }
}

int RoadRun::resetsOn(const RoleState& role, int64_t now) {
    const int64_t last = get(role, run::kLastResetDate).asInt64();
    // The stored count is not cleared at midnight; it merely stops counting. A 1 from yesterday
    // reads as 0 today.
    if (last == 0 || GameWorld::localDay(last) != GameWorld::localDay(now)) return 0;
    return get(role, run::kDayResets).asInt();
}

Json::Value RoadRun::record(const RoleState& role, int64_t account, int64_t now) {
    Json::Value out(Json::objectValue);
    // This also copies the stored reset count, which the one valid for today replaces further
    // down; that order must stay.
    for (const char* key : kNumbers) out[key] = get(role, key);
    for (size_t at = 0; at < kOpponentCards; ++at) {
        out[run::kCardTypes[at]] = get(role, run::kCardTypes[at]);
        out[run::kCardLevels[at]] = get(role, run::kCardLevels[at]);
    }
    out[run::kRivalName] = get(role, run::kRivalName);
    out[run::kDayResets] = resetsOn(role, now);
    // One run a role: it goes by the account's number.
    out[run::kId] = static_cast<Json::Int64>(account);
    out[run::kAccount] = static_cast<Json::Int64>(account);
    return out;
}

}  // namespace gameserver
