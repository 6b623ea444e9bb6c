#pragma once
#include "Alert/AlertDelegate.h"
#include "ControllScene/GuideTags.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace lumen {
class Scene;
}

enum MainSceneReplayerState { MainSceneReplayerState_Idle = 0 };

// The root layer of the one scene: it holds the current screen (login,
// loading, role creation, then the in-game root) and the layers above every
// screen: alerts (z 9999, kOpenAlertTag), the newbie guide (z 10000,
// kNewbieGuideTag)
// and the waiting overlay (z 99999).
class MainScene : public lumen::Layer, public AlertDelegate {
public:
    static constexpr int kAlertZ = 9999;
    static constexpr int kGuideZ = 10000;
    static constexpr int kOverlayZ = 99999;

    static MainScene* create() { return lumen::createNode<MainScene>(); }
    // A new scene whose only child is a new MainScene.
    static lumen::Scene* scene();
    static MainScene* shareScene();
    // Forgets the shared root (a root still alive stays as it is).
    static void forget();
    bool init() override;

    // Swaps the current screen at once (nothing while the state is not 0;
    // nothing for null).
    void replayerLayer(lumen::Layer* layer);
    lumen::Layer* getCurrLayer() const { return current_.get(); }
    virtual int getReplayerState() const { return state_; }
    virtual void setReplayerState(int state) { state_ = state; }

    // Lays the newbie guide over the screen, starting at `step`; nothing
    // while a guide layer is there.
    void add_newbie_guide(int step);
    void setNewbieGuide(bool on) { guide_ = on; }
    bool getNewbieGuide() const { return guide_; }

    void didEnterBackground() {}
    void willEnterForgroud() {}
    void inLayerAdd(lumen::Node* node);
    void outLayerRemove(lumen::Node* node);

    // The back key goes to the host, except while the guide runs.
    void onBackKey() override;
    void alertNodeClickedButton(AlertNode* alert, int index) override;

protected:
    ~MainScene() override;

private:
    lumen::RefPtr<lumen::Layer> current_;
    int state_ = MainSceneReplayerState_Idle;
    bool guide_ = false;
};
