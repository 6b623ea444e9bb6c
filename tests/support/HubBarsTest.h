#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "GameLayer.h"
#include "engine/scene/Label.h"
#include "support/ScriptedServerTest.h"

class RoleInfoBoardLayer;

// The in-game root over the scripted server, past the newbie guide, shown
// on a role that the server's role query gave: where the status bars and
// their popups are tested.
class HubBarsTest : public ScriptedServerTest {
public:
    // The text of the label the layout names so under `root`.
    static std::string text(lumen::Node* root, const std::string& member);

protected:
    static constexpr double kFrame = 1.0 / 60;
    using Values = std::initializer_list<std::pair<const char*, int>>;

    void SetUp() override;

    // A role record ("game_role") of fixed values with these keys
    // (gameserver::keys::role) changed.
    static Json::Value role(Values changed = {});
    // The role query answered with the record, and sent: the player state
    // holds it (no screen is told).
    void loadRole(const Json::Value& record);
    // An action answered with this change set ("ret" 0 added), sent, and
    // its reply dispatched in a frame of kFrame, so actions the reply
    // starts have run for one frame.
    void applyChangeSet(const Json::Value& changes);
    // Runs frames of kFrame (the reply pump among them) until `done` holds.
    bool pumpFramesUntil(const std::function<bool()>& done, double realSeconds = 5);

    RoleInfoBoardLayer* topBar() const;
    // The children of the in-game root of that class.
    template <class T>
    static std::vector<T*> onGameLayer() {
        std::vector<T*> found;
        for (lumen::Node* child : GameLayer::shareScene()->children()) {
            if (auto* hit = dynamic_cast<T*>(child)) found.push_back(hit);
        }
        return found;
    }
};
