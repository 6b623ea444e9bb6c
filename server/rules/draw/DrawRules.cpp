// The card draws: one or ten paid draws of a kind, or the free draw of
// the day, each a roll of the kind's card_take_object rows whose result the
// role gets at once. Both draw requests arrive under one number: take_card
// without "id2" is one draw.
#include <cstdint>
#include <vector>

#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/rules/GameRules.h"
#include "server/rules/KindNumbers.h"
#include "server/rules/draw/DrawOffer.h"
#include "server/rules/draw/DrawRoll.h"
#include "server/rules/task/TaskProgress.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRandom.h"

namespace gameserver {

namespace {

constexpr int kTakeCard = kinds::action("take_card_new");
static_assert(kinds::action("take_card") == kTakeCard, "the older draw request shares the new one's number");

// The free draw was taken on the local day of `now`.
bool freeTakenOn(const RoleState& role, int64_t now) {
    const int64_t last = role.detail.seconds(keys::detail::kLastFreeDiamondTake);
    return GameWorld::localDay(last) == GameWorld::localDay(now);
}

// Every draw may give a card, so each needs a free slot in the card bag
// before anything is rolled.
int bagRefusal(const RoleState& role, int draws) {
    AwardApplier::Award card;
    card.type = AwardApplier::kCard;
    card.count = 1;
    return AwardApplier::bagRefusal(role, std::vector<AwardApplier::Award>(static_cast<size_t>(draws), card));
}

Json::Value takeCard(RoleEdit& edit, const Json::Value& params, int64_t now) {
    DrawOffer offer;
    if (const int bad = DrawOffer::read(edit.tables(), params, offer); bad != kRetOk) return RoleEdit::refuse(bad);
    RoleState& role = edit.state();
    if (offer.free()) {
        if (freeTakenOn(role, now)) return RoleEdit::refuse(kRetDailyLimit);
        role.detail.set(keys::detail::kLastFreeDiamondTake, static_cast<Json::Int64>(now));
    } else if (!RoleEdit::addBalance(role.role, offer.balance, -offer.price)) {
        return RoleEdit::refuse(offer.shortRefusal);
    }
    if (const int full = bagRefusal(role, offer.draws); full != kRetOk) return RoleEdit::refuse(full);

    RoleRandom rolls(role, edit.account(), DrawRoll::kPurpose);
    Json::Value drawn(Json::arrayValue);
    for (int k = 0; k < offer.draws; ++k) {
        const Json::Value* row = DrawRoll::pick(edit.tables(), offer.takeType, rolls.below(DrawRoll::kRange));
        // A roll the table leaves uncovered, or a row naming nothing the
        // role can get, would take the price for nothing: the whole draw
        // is refused instead.
        std::vector<AwardApplier::Award> credited;
        if (row != nullptr) AwardApplier::credit(edit, {DrawRoll::awardOf(*row)}, &credited);
        if (credited.empty()) return RoleEdit::refuse(kRetNoSuchObject);
        drawn.append(credited.front().row);
    }
    TaskProgress::add(edit, TaskProgress::kDraws, offer.draws);
    Json::Value extra(Json::objectValue);
    extra[keys::reply::kDrawnRows] = drawn;
    return edit.commit(extra);
}

}  // namespace

void installDrawRules(HandlerRegistry& handlers, GameWorld& world) {
    RoleEdit::addAction(handlers, world, kTakeCard, [&world](RoleEdit& edit, const Json::Value& params) {
        return takeCard(edit, params, world.now());
    });
}

}  // namespace gameserver
