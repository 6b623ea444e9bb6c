#pragma once
// The login screen, the first screen of the scene: the login music, the
// background, the login panel showing the chosen server, and the update
// popup laid over them. It owns the server list, stores the player's choice
// of server and decides, on the login reply, what comes next: loading the
// player, creating a role, or an error with the connection closed.
#include "LoginScene/service_address_object.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

class LoginLayer : public lumen::Layer {
public:
    // The tag of the login panel on the screen.
    static constexpr int kLoginNodeTag = 222;
    // The user default holding the last chosen server's id.
    static constexpr const char* kServiceIdKey = "service_id";
    static constexpr const char* kServiceListFile = "service_list.json";
    // The login reply's codes that lead on.
    static constexpr int kLoginOk = 0;
    static constexpr int kLoginNoRole = 1;

    static LoginLayer* create() { return lumen::createNode<LoginLayer>(); }
    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Reads "service_list.json": one entry per object of its array, in order.
    void loadServiceList();
    // The first entry with the id, else the last entry, else null.
    service_address_object* checkServiceForId(int id) const;
    lumen::Array* getServiceList() const { return service_list_.get(); }

    // "ON_SELECT_CLICK": opens the server list popup.
    void openSelectServiceList(lumen::Ref* object);
    // "SELECT_SERVICE_ID" with the chosen server's boxed id.
    void updateSelectService(lumen::Ref* object);
    // The login reply.
    void onProcessForLogin(lumen::Ref* manager, lumen::Ref* result);

protected:
    ~LoginLayer() override = default;

private:
    lumen::RefPtr<lumen::Array> service_list_;
};
