#pragma once
#include <string>
#include <vector>

#include "host/walk/WalkStep.h"

// The demo's walk through the instances and the tower, each part from the
// home page back to it. From the bottom bar it opens the chapter list,
// chapter 1's map from its row, the first section's node popup from its
// marker, and fights the normal difficulty (node 1011); the battle is
// played to its panel, whose touch goes back to the chapter's map, then
// back to the chapter list and home. From the home page's tower building it
// reads the tower's floors, fights the next one, plays the battle to its
// panel, whose touch goes back to the tower, and closes the tower. When the
// server refuses a launch (the day's fights or the stamina used up) its
// alert is closed and the battle left out; a marker touched with too little
// stamina opens the stamina purchase, which is closed.
class AdventureWalk {
public:
    // The chapter list, chapter 1's map and its first node.
    static std::vector<WalkStep> instances();
    // The tower's page and its next floor.
    static std::vector<WalkStep> tower();
    // From a battle page that shows to its panel, closed; each step hangs
    // on `shown`, the step that saw the page.
    static std::vector<WalkStep> playToThePanel(const std::string& battle, const std::string& shown);
    // After the panel of a battle resumed on entering the game: home from
    // the page it goes back to, the chapter map or the tower; each step
    // hangs on `shown`.
    static std::vector<WalkStep> homeAfter(const std::string& battle, const std::string& shown);

    // The steps that branch on what the server answered: a launch refused,
    // the battle shown, for the story node and for the tower's floor; and
    // the stamina purchase a marker opened instead of the node popup.
    static constexpr const char* kLaunchRefused = "close the refusal of the launch";
    static constexpr const char* kBattleShows = "the battle of the first story node shows";
    static constexpr const char* kFloorRefused = "close the refusal of the floor";
    static constexpr const char* kFloorBattleShows = "the battle of the tower's floor shows";
    static constexpr const char* kNodePopupShows = "the first node's popup shows";
    static constexpr const char* kStaminaShopClosed = "close the stamina purchase the marker opened";
    // The labels read on the tower's page: the floor to fight next and the
    // highest floor passed.
    static constexpr const char* kFloorsBefore = "the tower's floors";
    static constexpr const char* kFloorsAfter = "the tower's floors after the battle";
};
