/*
 * Follows the tutorial battle by comparing, at each look, the page's queue head and state with
 * those kept from the look before, and printing the differences. The notifications arrive between
 * looks; the lesson's handler only starts the skill and notes the time, which a later look checks.
 * When the page is gone the kept state and head are reset, so a new page is reported from its
 * start.
 */
#include "host/walk/TutorialWatch.h"

#include <utility>

#include "GameLayer.h"
#include "NotificationNames.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattlefeildCardLayer.h"
#include "WarScene/BattlefieldSceneLayer.h"
#include "WarScene/NewbieGUIBSceneLayer.h"
#include "engine/core/Engine.h"
#include "host/walk/BattleWatch.h"

TutorialWatch::TutorialWatch(Print print) : print_(std::move(print)) {
    lumen::NotificationCenter& center = lumen::Engine::current()->notifications();
    // Needs a current engine, whose notification center keeps this object as an observer until the
    // destructor takes it off.
    center.addObserver(this, notification_selector(TutorialWatch::onLesson), NEWBIEGUIDEBS_UNION_SKILL_NOTFICATION);
    center.addObserver(this, notification_selector(TutorialWatch::onLost), NEWBIEGUIDEBS_NOTFICATION);
}

TutorialWatch::~TutorialWatch() {
    if (lumen::Engine* engine = lumen::Engine::current()) engine->notifications().removeAllObservers(this);
}

// Searched anew at each use instead of being kept, so no pointer outlives a page the game has
// removed. Only direct children of the game layer are looked at.
NewbieGUIBSceneLayer* TutorialWatch::page() const {
    GameLayer* game = GameLayer::shareScene();
    if (game == nullptr) return nullptr;
    for (lumen::Node* child : game->children()) {
        if (auto* page = dynamic_cast<NewbieGUIBSceneLayer*>(child)) return page;
    }
    return nullptr;
}

double TutorialWatch::now() const { return lumen::Engine::current()->elapsedMicros() / 1e6; }

void TutorialWatch::look() {
    NewbieGUIBSceneLayer* tutorial = page();
    if (tutorial == nullptr) {
        if (watching_) print_("tutorial: the page is gone");
        watching_ = false;
        state_ = -1;
        head_.reset();
        return;
    }
    if (!watching_) print_("tutorial: the tutorial battle's page");
    watching_ = true;
    NewbieGUIBServer* source = tutorial->get_battle_server();
    lumen::Array* queue = source != nullptr ? source->get_push_reuslt_list() : nullptr;
    lumen::Ref* head = queue != nullptr && !queue->empty() ? queue->at(0) : nullptr;
    // With A then B queued, A is printed at the look that finds B in front, or finds the queue
    // empty. `head_` holds a reference, so A can still be described after it has left the queue.
    if (head != head_.get()) {
        // The action that was at the head has just been played.
        if (lumen::as<BattlePushData>(head_.get()) != nullptr)
            print_("tutorial: " + BattleWatch::describe(head_.get()));
        head_ = head;
    }
    const int state = tutorial->get_scene_state();
    if (state != state_) {
        const bool quiet = BattleWatch::playingOn(state, state_);
        // Stored even when the change is not printed, so that the next change is judged against
        // the state just left.
        state_ = state;
        if (!quiet) print_("tutorial: state " + std::to_string(state) + " (" + BattleWatch::stateName(state) + ")");
    }
    // A negative `lesson_at_` means no lesson is pending. With the lesson at 12.0 s on the
    // engine's clock, the first look at 15.0 s or later gets here, and clearing the time first
    // makes it happen once per lesson.
    if (lesson_at_ >= 0 && now() - lesson_at_ >= kSkillSeconds) {
        lesson_at_ = -1;
        if (tutorial->get_union_to_play_count() == NewbieGUIBSceneLayer::kUnionSkillAfter) {
            print_("tutorial: the union skill's animation ends");
            lumen::Engine::current()->notifications().post(BATTLESKILL_ANIMATION_END);
        }
    }
}

void TutorialWatch::onLesson(lumen::Ref*) {
    NewbieGUIBSceneLayer* tutorial = page();
    if (tutorial == nullptr) return;
    print_("tutorial: the union-skill lesson: the skill is played");
    tutorial->on_use_union_skill(nullptr);
    lesson_at_ = now();
}

void TutorialWatch::onLost(lumen::Ref*) { print_("tutorial: the guide is told the battle is over"); }
