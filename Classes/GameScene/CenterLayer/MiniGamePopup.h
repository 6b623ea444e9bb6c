#pragma once
// What the two mini games share: a popup on the in-game root that counts
// down 50 seconds once a second, shows the plays left today, and once the
// time is up shows its play-again button, lets the game send its result
// (T::gameOver) and asks for the day's log, whose answer for this game
// (T::kGameType) moves the plays left on. It holds the sheet of the items'
// and moles' frames while it is on the stage. Closing it early sends nothing;
// playing again opens a new game with the plays left and closes this one.
//
// T states kFile, kGameType, queryLog(), startGame() (what it starts on
// entering the stage) and gameOver().
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/DropItem.h"
#include "LayoutNode.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "Util/TextFormat.h"
#include "engine/base/Guard.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/FrameCache.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"

template <class T>
class MiniGamePopup : public LayoutNode<T, BanPenetrateTouchLayer> {
public:
    static constexpr int kSeconds = 50;
    static constexpr float kTickSeconds = 1.0f;
    // Where a game lies on the in-game root.
    static constexpr int kGameZ = 4;

    // A game built from its layout with the plays left, on the in-game root.
    static T* openGame(int count) {
        GameLayer* game = GameLayer::shareScene();
        LM_GUARD(game != nullptr, nullptr);
        T* popup = T::createCCBNodeAndAnmitionmanage(T::kFile, T::kFile);
        LM_GUARD(popup != nullptr, nullptr);
        popup->setGameCount(count);
        game->addChild(popup, kGameZ);
        return popup;
    }

    virtual void setGameCount(int count) { game_count_ = count; }
    virtual int getGameCount() const { return game_count_; }
    int getLeftTime() const { return seconds_left_; }
    bool isPlaying() const { return playing_; }

    void costTime(float) {
        const int t = seconds_left_ - 1;
        if (t > 0) {
            seconds_left_ = t;
        } else {
            seconds_left_ = 0;
            playing_ = false;
            if (m_pBtnContinue_) m_pBtnContinue_->setVisible(true);
            this->unschedule(timer_selector(MiniGamePopup::costTime));
            static_cast<T*>(this)->gameOver();
            T::queryLog();
        }
        showNumber(m_pLeftTime_.get(), seconds_left_);
    }

    // The day's log arrived: the plays left, and no play again once none is.
    void checkGameCount(lumen::Ref*) {
        TaskLogic* tasks = TaskLogic::share();
        small_game_log_pObject* log = tasks->get_small_game_log_object();
        if (log == nullptr || log->get_game_type() != T::kGameType) return;
        const int played = tasks->get_small_game_count();
        const int most = tasks->get_small_game_max_count();
        if (played < most) {
            game_count_ = most - played;
        } else {
            game_count_ = 0;
            if (m_pBtnContinue_) m_pBtnContinue_->setEnabled(false);
        }
        showNumber(m_pCount_.get(), game_count_);
    }

    void on_button_close(lumen::Ref*, unsigned) { this->detach(true); }
    void on_continue_click(lumen::Ref*, unsigned) {
        openGame(game_count_);
        this->detach(true);
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("m_pState", lumen::Node, m_pState_);
        LAYOUT_MEMBER("m_pCount", lumen::Label, m_pCount_);
        LAYOUT_MEMBER("m_pLeftTime", lumen::Label, m_pLeftTime_);
        LAYOUT_MEMBER("m_pBtnContinue", lumen::Button, m_pBtnContinue_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_button_close", MiniGamePopup::on_button_close);
        LAYOUT_HANDLER("on_continue_click", MiniGamePopup::on_continue_click);
        return nullptr;
    }

    void onEnter() override {
        LayoutNode<T, BanPenetrateTouchLayer>::onEnter();
        lumen::Engine* engine = lumen::Engine::current();
        engine->notifications().addObserver(this, notification_selector(MiniGamePopup::checkGameCount),
                                            QUERY_SMALL_GAME_LOG_NOTIFICATION);
        // The frames of the items and moles, held while the game is on the
        // stage.
        if (!sheet_loaded_) sheet_loaded_ = engine->frames().loadSheet(DropItem::kSheet);
        if (m_pBtnContinue_) {
            m_pBtnContinue_->setVisible(false);
            m_pBtnContinue_->setZ(1);
        }
        seconds_left_ = kSeconds;
        playing_ = true;
        showNumber(m_pCount_.get(), game_count_);
        showNumber(m_pLeftTime_.get(), seconds_left_);
        static_cast<T*>(this)->startGame();
        this->schedule(timer_selector(MiniGamePopup::costTime), kTickSeconds);
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current()) {
            engine->notifications().removeObserver(this, QUERY_SMALL_GAME_LOG_NOTIFICATION);
            if (sheet_loaded_) engine->frames().unloadSheet(DropItem::kSheet);
        }
        sheet_loaded_ = false;
        LayoutNode<T, BanPenetrateTouchLayer>::onExit();
    }

protected:
    ~MiniGamePopup() override = default;

    static void showNumber(lumen::Label* label, int value) {
        if (label != nullptr) label->setString(TextFormat::fill("%d", {value}));
    }
    lumen::Node* stateNode() const { return m_pState_.get(); }

private:
    lumen::RefPtr<lumen::Node> m_pState_;
    lumen::RefPtr<lumen::Label> m_pCount_;
    lumen::RefPtr<lumen::Label> m_pLeftTime_;
    lumen::RefPtr<lumen::Button> m_pBtnContinue_;
    int game_count_ = 0;
    int seconds_left_ = kSeconds;
    bool playing_ = true;
    bool sheet_loaded_ = false;
};
