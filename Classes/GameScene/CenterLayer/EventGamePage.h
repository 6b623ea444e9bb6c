#pragma once
// The entry page of a mini game in the events area: it asks for the day's
// log of its game (Game::queryLog), shows the plays left of the 3 a local
// day allows and starts a round (Game, on the in-game root) while one is
// left; with none left the start button is off and the count red. Its close
// button leads back to the home page; T binds its two tabs.
#include <string>

#include "GameScene/CenterLayer/EventTabs.h"
#include "LayoutNode.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "Util/TextFormat.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

template <class T, class Game>
class EventGamePage : public LayoutNode<T, lumen::Layer> {
public:
    static constexpr lumen::Color3B kNoneLeftColor = lumen::Color3B(255, 0, 0);

    int getLeftCount() const { return left_count_; }
    bool canPlay() const { return may_play_; }

    void checkGameCount(lumen::Ref*) {
        TaskLogic* tasks = TaskLogic::share();
        small_game_log_pObject* log = tasks->get_small_game_log_object();
        if (log == nullptr || log->get_game_type() != Game::kGameType) return;
        int played = tasks->get_small_game_count();
        const int most = tasks->get_small_game_max_count();
        if (played < most) {
            may_play_ = true;
        } else {
            may_play_ = false;
            if (m_pBtnStart_) m_pBtnStart_->setEnabled(false);
            if (m_pLeftCount_) m_pLeftCount_->setColor(kNoneLeftColor);
            played = most;
        }
        left_count_ = most - played;
        if (m_pLeftCount_) m_pLeftCount_->setString(TextFormat::fill("%d", {left_count_}));
    }

    void on_GameStart_click(lumen::Ref*, unsigned) {
        if (may_play_) Game::openGame(left_count_);
    }
    void on_close_click(lumen::Ref*, unsigned) { EventTabs::goHome(); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("m_pBtnStart", lumen::Button, m_pBtnStart_);
        LAYOUT_MEMBER("m_pLeftCount", lumen::Label, m_pLeftCount_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_GameStart_click", EventGamePage::on_GameStart_click);
        LAYOUT_HANDLER("on_close_click", EventGamePage::on_close_click);
        return nullptr;
    }

    void onEnter() override {
        LayoutNode<T, lumen::Layer>::onEnter();
        lumen::Engine::current()->notifications().addObserver(
            this, notification_selector(EventGamePage::checkGameCount), QUERY_SMALL_GAME_LOG_NOTIFICATION);
        Game::queryLog();
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current())
            engine->notifications().removeObserver(this, QUERY_SMALL_GAME_LOG_NOTIFICATION);
        LayoutNode<T, lumen::Layer>::onExit();
    }

protected:
    ~EventGamePage() override = default;

private:
    lumen::RefPtr<lumen::Button> m_pBtnStart_;
    lumen::RefPtr<lumen::Label> m_pLeftCount_;
    int left_count_ = 3;
    bool may_play_ = false;
};
