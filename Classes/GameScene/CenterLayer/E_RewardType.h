#pragma once

// How a currency or counter icon reads its type: the drop-object types of
// the drop tables, or the award types of the task and login award tables.
// Each numbering gives a type its own icon.
enum E_RewardType {
    // Not set: the icon shows its count only.
    kRewardTypeNone = 0,
    // 1 gold, 2 diamonds, 3 stone, 4 role experience, 5 card experience.
    kRewardTypeDrop = 1,
    // 3 prestige, 4 friend points, 5 diamonds, 6 gold, 7 stone.
    kRewardTypeTask = 2,
};
