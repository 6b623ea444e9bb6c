#pragma once
// The online-award entry of the home page, centred in its holder: it counts
// down the seconds until the next online-time award, plays its award
// animation once the award can be taken, and a press then claims it; the
// reward popup shows what the award gave. It leaves the home page when no
// award is left for the day.
//
// It waits (no award animation, no claim) until the server's first answer
// has said how long the award is away.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class OnlineAwardNode : public LayoutNode<OnlineAwardNode, lumen::Node> {
public:
    static constexpr const char* kFile = "OnlineAwardNode";
    static constexpr const char* kAwardTimeline = "award";
    static constexpr const char* kStopTimeline = "stop";
    static constexpr float kTickSeconds = 1.0f;
    // Where the popup of the award's drops goes on the in-game root.
    static constexpr int kRewardZ = 9999;

    LAYOUT_CREATE(OnlineAwardNode)
    bool init() override;

    virtual bool get_is_reward() const { return is_reward_; }
    virtual void set_is_reward(bool ready) { is_reward_ = ready; }
    // The device time in seconds at which the award can be taken.
    virtual int get_upload_time() const { return upload_time_; }
    virtual void set_upload_time(int time) { upload_time_ = time; }

    // The award state arrived: gone, ready, or counting down.
    void upload_value(lumen::Ref* object);
    // A claim went through: the popup of the awarded row's drops, then the
    // next award asked for.
    void upgarde_value(lumen::Ref* object);
    void tick(float dt);

    void on_select_click(lumen::Ref* sender, unsigned event);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~OnlineAwardNode() override;

private:
    void showReady();
    // The seconds left, with hours once there is an hour or more.
    void showRemaining(int seconds);

    bool is_reward_ = false;
    int upload_time_ = 0;
    // Whether an answer has given upload_time yet.
    bool answered_ = false;
    lumen::RefPtr<lumen::Label> time_ttf_;
};
LAYOUT_LOADER(OnlineAwardNode)
LAYOUT_REGISTER(OnlineAwardNode, "OnlineAwardNode", "OnlineAwardNode", createCCBNodeAndAnmitionmanage)
