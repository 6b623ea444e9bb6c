/*
 * Builds the step list by cutting the demo's own list short and adding three steps of its own.
 * Nothing is swapped while the list is built: the function handed to the call step does that once
 * the walk reaches it.
 */
#include "host/walk/TutorialWalk.h"

#include <algorithm>

#include "GameLayer.h"
#include "WarScene/NewbieGUIBSceneLayer.h"
#include "host/walk/DemoWalk.h"

namespace {

constexpr const char* kTutorialPage = "NewbieGUIBSceneLayer";
constexpr const char* kPanel = "BattleEnd";
// Some thirty actions a second apart, the entrance and the lesson.
constexpr double kBattleLimitSeconds = 120;

void swapTheTutorialIn() {
    GameLayer* game = GameLayer::shareScene();
    if (game == nullptr) return;
    if (NewbieGUIBSceneLayer* page = NewbieGUIBSceneLayer::create()) {
        game->replayerLayerForNoAnimition(page, TutorialWalk::kPageZ);
    }
}

}  // namespace

const char* const TutorialWalk::kLost = "the tutorial battle is lost";

std::vector<WalkStep> TutorialWalk::steps() {
    std::vector<WalkStep> steps = DemoWalk::steps();
    auto entered = std::find_if(steps.begin(), steps.end(),
                                [](const WalkStep& step) { return step.name() == DemoWalk::kEntered; });
    // Erasing from `entered + 1` keeps the entering step itself as the last of the demo's. If no
    // step has that name, the whole demo list stays in front.
    if (entered != steps.end()) steps.erase(entered + 1, steps.end());
    steps.push_back(WalkStep::call("swap the tutorial battle in", swapTheTutorialIn).on("GameLayer"));
    steps.push_back(WalkStep::expect("the tutorial battle shows", kTutorialPage));
    steps.push_back(WalkStep::waitFor(kLost, {kPanel}).limit(kBattleLimitSeconds));
    return steps;
}
