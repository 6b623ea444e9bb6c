/*
 * Turns a battle's records and its page's state into printed lines that start with "battle: ". Two
 * paths lead to the one printer: the constructor hooks the battle server, so a record is counted
 * and described as it comes in, while look() must be called again and again to notice the page
 * appear, change state or go. The page is looked up afresh on each call, so no pointer to it is
 * kept between frames.
 */
#include "host/walk/BattleWatch.h"

#include <cstdio>
#include <utility>

#include "GameLayer.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattlePushTargetData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleStageResultObject.h"
#include "WarScene/BattlefieldSceneLayer.h"

namespace {

// Searches the direct children of the game scene and takes the first battle page. Null means no
// game scene or no such page, which look() treats alike.
BattlefieldSceneLayer* battlePage() {
    GameLayer* game = GameLayer::shareScene();
    if (game == nullptr) return nullptr;
    for (lumen::Node* child : game->children()) {
        if (auto* page = dynamic_cast<BattlefieldSceneLayer*>(child)) return page;
    }
    return nullptr;
}

// Each target adds its own part after the arrow, as in "-> side 1 card 2 dam 30 hp 70 side 1 card
// 3 dam 0 hp 50". A null target list leaves the line ending at the arrow.
std::string actionLine(BattlePushData* action) {
    char head[160];
    std::snprintf(head, sizeof head, "action %d: side %d card %d, kind %d, anger %d ->", action->get_push_number(),
                  action->get_battle_push_sid(), action->get_battle_push_pos(), action->get_battle_push_ty(),
                  action->get_battle_push_ang());
    std::string line = head;
    if (lumen::Array* targets = action->get_tar_list()) {
        for (lumen::Ref* ref : *targets) {
            auto* target = lumen::as<BattlePushTargetData>(ref);
            if (target == nullptr) continue;
            char part[96];
            std::snprintf(part, sizeof part, " side %d card %d dam %d hp %d", target->get_battle_push_target_sid(),
                          target->get_battle_push_target_pos(), target->get_battle_push_target_dam(),
                          target->get_battle_push_target_hp());
            line += part;
        }
    }
    return line;
}

}  // namespace

std::string BattleWatch::stateName(int state) {
    switch (state) {
        case BattlefieldSceneState_Start: return "start";
        case BattlefieldSceneState_CurtainOpen: return "curtain open";
        case BattlefieldSceneState_WaitFirstInfo: return "waiting for the stage";
        case BattlefieldSceneState_Playing: return "playing";
        case BattlefieldSceneState_StageResult: return "stage result";
        case BattlefieldSceneState_ResultPanel: return "result panel";
        case BattlefieldSceneState_FinalResult: return "final result";
        case BattlefieldSceneState_InfoReceived: return "stage received";
        case BattlefieldSceneState_Waiting: return "waiting";
        case BattlefieldSceneState_CardsInPlace: return "cards in place";
        case BattlefieldSceneState_CurtainClosed: return "curtain closed";
        case BattlefieldSceneState_NextStageAsked: return "next stage asked";
        // A value without a name still prints its number: 42 would give "state 42".
        default: return "state " + std::to_string(state);
    }
}

// Both directions are quiet, but playing to stage result is not, nor is the -1 that look() starts
// from.
bool BattleWatch::playingOn(int state, int previous) {
    return (state == BattlefieldSceneState_Playing && previous == BattlefieldSceneState_Waiting) ||
           (state == BattlefieldSceneState_Waiting && previous == BattlefieldSceneState_Playing);
}

// Tries the known record types in turn. arrived() prints nothing for an empty string, so a new
// record type stays silent until it has a branch here.
std::string BattleWatch::describe(lumen::Ref* record) {
    if (auto* action = lumen::as<BattlePushData>(record)) return actionLine(action);
    if (auto* stage = lumen::as<BattleStageResultObject>(record)) {
        return "stage result of battle " + std::to_string(stage->get_stage_result_id());
    }
    if (auto* result = lumen::as<BattleResultObject>(record)) {
        char line[160];
        // Any result other than kWon reads "lost", and a null drop list counts as 0 drops.
        std::snprintf(line, sizeof line, "final result: %s, gold %d, stone %d, role exp %d, card exp %d, %zu drops",
                      result->get_battle_result_rst() == BattleResultObject::kWon ? "won" : "lost",
                      result->get_battle_result_gold(), result->get_battle_result_stone(),
                      result->get_battle_result_role_exp(), result->get_battle_result_card_exp(),
                      result->get_battle_result_d_o_l() ? result->get_battle_result_d_o_l()->count() : size_t{0});
        return line;
    }
    return std::string();
}

BattleWatch::BattleWatch(Print print) : print_(std::move(print)) {
    // The callback holds `this`, so the watch must stay at one address while hooked; copying is
    // deleted for that reason.
    BattleServer::setWatcher([this](lumen::Ref* record) { arrived(record); });
}

// Unhooks before the members go, or a later record would call into a destroyed watch.
BattleWatch::~BattleWatch() { BattleServer::setWatcher(nullptr); }

void BattleWatch::arrived(lumen::Ref* record) {
    // Counted by type, apart from whether a line gets printed.
    if (lumen::as<BattlePushData>(record) != nullptr) ++actions_;
    const std::string line = describe(record);
    if (!line.empty()) print_("battle: " + line);
}

void BattleWatch::look() {
    BattlefieldSceneLayer* page = battlePage();
    if (page == nullptr) {
        if (watching_) print_("battle: the page is gone");
        watching_ = false;
        // Forgets the last state, so the next page prints its first one even if it equals the
        // state this page ended on.
        state_ = -1;
        return;
    }
    if (!watching_) print_("battle: page of battle " + std::to_string(page->get_battle_id()));
    watching_ = true;
    const int state = page->get_scene_state();
    if (state == state_) return;
    const bool quiet = playingOn(state, state_);
    // Stored for quiet changes too, and only after playingOn() has seen the old value. Going
    // waiting, playing, stage result thus prints only the last, which is compared with playing.
    state_ = state;
    if (!quiet) print_("battle: state " + std::to_string(state) + " (" + stateName(state) + ")");
}
