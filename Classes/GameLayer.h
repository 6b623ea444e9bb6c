#pragma once
#include "Alert/AlertDelegate.h"
#include "GameScene/BottomLayer/NavigationButtonLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

enum GameLayerReplayerState { GameLayerReplayerState_Idle = 0, GameLayerReplayerState_Swapping = 1 };

// The in-game root: the current page between the top status bar (z 2) and
// the bottom navigation bar (z 4). The home page is the first page (z 1);
// pages swapped in lie at the z their opener gives (3 by default).
//
// An animated swap slides the old page out to the left over 0.3 s and makes
// the new page current 0.8 s after it began; until then the old page stays
// current (and alive: the current page is retained), and further animated
// swaps are ignored.
class GameLayer : public lumen::Layer, public AlertDelegate {
public:
    static constexpr int kHomeZ = 1;
    static constexpr int kTopBarZ = 2;
    static constexpr int kPageZ = 3;
    static constexpr int kBottomBarZ = 4;
    static constexpr float kSlideSeconds = 0.3f;
    static constexpr float kSwapSeconds = 0.8f;
    static constexpr int kSwapActionTag = 0x5A1D;
    // The frames of the card portraits, large cards, list rows and card
    // icons, which every page of the game may show: loaded with the root,
    // unloaded when it goes.
    static constexpr const char* kCardSheet = "card_widgets.plist";

    static GameLayer* create() { return lumen::createNode<GameLayer>(); }
    static GameLayer* shareScene();
    // Forgets the shared root (a root still alive stays as it is).
    static void forget();
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void replayerLayer(lumen::Layer* layer, int z = kPageZ);
    // At once (the guide's way). It ends an animated swap under way: the
    // sliding page goes, the pending page goes, the state is 0 again.
    void replayerLayerForNoAnimition(lumen::Layer* layer, int z = kPageZ);
    lumen::Layer* getCurrLayer() const { return current_.get(); }
    virtual int getReplayerState() const { return state_; }
    virtual void setReplayerState(int state) { state_ = state; }
    void replaceToSuperLayer(lumen::Layer* layer);
    NavigationButtonLayer* getNavigationButtonLayer() const { return bottom_.get(); }

    // Completion steps of the animated swap.
    void inLayerAdd(lumen::Node* node);
    void outLayerRemove(lumen::Node* node);

    // Alerts it is told of: nothing to do.
    void alertNodeClickedButton(AlertNode*, int) override {}

protected:
    ~GameLayer() override;

private:
    void onBattleState(lumen::Ref*);
    void cancelAnimatedSwap();

    lumen::RefPtr<lumen::Layer> current_;
    lumen::RefPtr<lumen::Layer> incoming_;  // of an animated swap under way
    lumen::RefPtr<lumen::Layer> outgoing_;
    lumen::RefPtr<NavigationButtonLayer> bottom_;
    int state_ = GameLayerReplayerState_Idle;
    bool card_sheet_loaded_ = false;
};
