#include "GameScene/CenterLayer/RankCell.h"

namespace {

constexpr int kGoldShare = 50000;
constexpr int kGoldBase = 10000;
constexpr int kPrestigeShare = 1000;
constexpr int kPrestigeBase = 500;

// The rank's share of a pot in whole numbers; none for a rank of 0.
int share(int pot, int rank) { return rank != 0 ? pot / rank : 0; }

}  // namespace

RankCell::~RankCell() = default;

int RankCell::rewardGold(const other_role_pObject& role) const {
    return share(kGoldShare, role.get_rank_value()) + kGoldBase;
}

int RankCell::rewardPrestige(const other_role_pObject& role) const {
    return share(kPrestigeShare, role.get_rank_value()) + kPrestigeBase;
}
