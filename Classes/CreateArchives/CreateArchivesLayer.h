#pragma once
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

class CreateNameLayer;
class CreateSelectLayer;

// Role creation, the screen of an account without a role: the starting
// card is picked in a carousel (buttons, or a swipe across the screen),
// then the role is named, and the create-role action is sent. A created
// role goes on to the loading screen; a refusal shows its text and keeps
// the name step, so the player may change the name and try again.
class CreateArchivesLayer : public lumen::Layer {
public:
    static constexpr int kSelectTag = 22201;
    static constexpr int kNameTag = 22202;
    // A swipe shorter than this (in points) turns nothing.
    static constexpr float kSwipePoints = 50;

    static CreateArchivesLayer* create() { return lumen::createNode<CreateArchivesLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void onTouchesBegan(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches) override;

    // The create-role reply.
    void on_recv_create(lumen::Ref* sender, lumen::Ref* result);

    CreateSelectLayer* selectLayer() const;
    CreateNameLayer* nameLayer() const;
    int chosenCardType() const { return card_type_; }
    bool inNameStep() const { return name_step_; }

protected:
    ~CreateArchivesLayer() override = default;

private:
    void onSelectToNext(lumen::Ref* object);
    void onNameDone(lumen::Ref* object);

    lumen::Point touch_start_;
    int card_type_ = 0;
    bool name_step_ = false;
};
