/*
 * Overrides the two reward figures of an arena row with pay that grows by the rival's level: a
 * level 20 rival shows 1010000 gold and 20500 prestige.
 */
#include "GameScene/CenterLayer/RankLevelCell.h"

namespace {

constexpr int kGoldALevel = 50000;
constexpr int kGoldBase = 10000;
constexpr int kPrestigeALevel = 1000;
constexpr int kPrestigeBase = 500;

}  // namespace

RankLevelCell::~RankLevelCell() = default;

int RankLevelCell::rewardGold(const other_role_pObject& role) const {
    return role.get_level() * kGoldALevel + kGoldBase;
}

int RankLevelCell::rewardPrestige(const other_role_pObject& role) const {
    return role.get_level() * kPrestigeALevel + kPrestigeBase;
}
