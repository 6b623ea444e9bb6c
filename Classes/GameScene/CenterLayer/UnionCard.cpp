/*
 * Replaces the strip's children with one scaled portrait per list entry; a null list leaves the
 * strip empty.
 */
#include "GameScene/CenterLayer/UnionCard.h"

#include <cstdlib>

#include "GameScene/CenterLayer/TeamCard.h"
#include "engine/base/String.h"

namespace {

constexpr const char* kPortraitFile = "TeamCard";

}  // namespace

void UnionCard::set_card_list(lumen::Array* list) {
    clearChildren();
    for (size_t i = 0; list != nullptr && i < list->count(); ++i) {
        auto* type = lumen::as<lumen::String>(list->at(i));
        TeamCard* portrait = TeamCard::createCCBNodeAndAnmitionmanage(kPortraitFile, kPortraitFile);
        if (type == nullptr || portrait == nullptr) continue;
        portrait->setScale(kScale);
        portrait->set_card_id(std::atoi(type->text().c_str()));
        // Placed by list index, so a skipped entry leaves a gap: index 2 lies at 94 even when
        // index 1 made no portrait.
        portrait->setPosition(kSpacing * static_cast<float>(i), 0);
        addChild(portrait);
    }
}
