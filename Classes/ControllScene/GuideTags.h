#pragma once
// The child tags through which the newbie guide finds what it works: the
// screens give these tags to the nodes they add, and the guide looks the
// nodes up by them. A tag is only unique under its parent, so one number
// can serve several uses.

// Under a page, a cell or a point node: the page's open popup (level-up,
// nature, item use, instance node, the equipment switcher opened from the
// team card), the row node of a formation-picker, drop-preview, union or
// union-skill cell, and a section's marker under its point node.
constexpr int kGuideTargetTag = 10000;
// The open one-button alert, under the root layer (MainScene).
constexpr int kOpenAlertTag = 10001;
// The row node of a list cell (the card list, the equipment switcher, the
// instances and the other lists).
constexpr int kListRowTag = 10100;
// The equipment strengthening popup under the in-game root, and the card
// quality popup under the card nature page.
constexpr int kEquipStrengthenTag = 20000;
constexpr int kCardQualityTag = 20000;
// The formation picker under the team screen, and the equipment detail popup
// under the in-game root.
constexpr int kFormationPickerTag = 20001;
constexpr int kEquipInformationTag = 20001;
// The equipment switcher under the card equipment hub.
constexpr int kEquipSwitchTag = 20002;
// The guide's own reward popup, under the in-game root.
constexpr int kGuideRewardTag = 32909;
// The guide layer itself, under the root layer (MainScene).
constexpr int kNewbieGuideTag = 1002;
