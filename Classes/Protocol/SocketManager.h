#pragma once
#include <cstdint>
#include <string>

#include "Protocol/ConnectionToServerLayer.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakPtr.h"
#include "engine/core/DispatchList.h"

class BaseLogic;
class BattPushLogic;
class CFNetMsgBuilder;

// The engine-thread face of the network: starts the three services, orders
// connects and disconnects, frames and sends requests under the waiting
// overlay, drains the logic service's queue every 0.5 s and routes each
// reply to the endpoint of its message number and each push to every push
// receiver. Endpoints and receivers are held weakly: one that its owner
// frees leaves its list by itself and is never called again.
class SocketManager : public lumen::Ref {
public:
    static constexpr float kPumpSeconds = 0.5f;
    static constexpr int kOverlayZ = 99999;

    static SocketManager* getInstance();
    // Stops the service threads (the end of the program, tests).
    static void shutdown();
    // Stops the threads, releases the instance and forgets it: the next
    // access builds a new one, numbering endpoints from 1 again.
    static void clear();

    void connectionIPAndPort(const std::string& host, int port);
    void disconnect_now();
    void sendActionMessage(uint32_t number, const std::string& json);
    void sendQueryInfoMessage(uint32_t number, const std::string& json);
    // The next send shows no waiting overlay.
    void cancel_one_animition() { suppress_ = true; }

    void registerInvocation(BaseLogic* endpoint);
    void removeInvocation(BaseLogic* endpoint);
    void registerPushNotification(BattPushLogic* receiver);
    void removePushNotification(BattPushLogic* receiver);

    void returnActionMessage(uint32_t number, const std::string& json);
    void returnQueryMessage(uint32_t number, const std::string& json) { returnActionMessage(number, json); }
    void returnPushMessage(const std::string& json) { dispatchPushNotification(json); }
    void dispatchPushNotification(const std::string& json);
    // The reply pump.
    void updateLogic(float dt);
    // From the logic service: posts "SERVICE_CONNECTION_STATUS" (1 or 0).
    void recvConnection(bool connected);

    virtual bool get_is_connection() const { return connected_; }
    virtual void set_is_connection(bool on) { connected_ = on; }
    // A new array of the live receivers, in registration order; changing it
    // changes nothing.
    virtual lumen::Array* get_pushList() const;
    // The receivers of the list (in its order) become the push list; the
    // array itself is not kept.
    virtual void set_pushList(lumen::Array* list);

    int overlayCount() const { return overlayCount_; }
    ConnectionToServerLayer* overlay() const { return overlay_.get(); }
    // A new array of the live endpoints, in registration order.
    lumen::Array* endpoints() const;

private:
    SocketManager();
    void InitForSocketClient();
    void ensurePump();
    void send(uint32_t type, uint32_t number, const std::string& json);
    void raiseOverlay();
    void lowerOverlay();

    uint32_t lastNumber_ = 0;
    CFNetMsgBuilder* builder_ = nullptr;
    lumen::RefPtr<ConnectionToServerLayer> overlay_;  // on the root layer while shown
    int overlayCount_ = 0;
    bool connected_ = false;
    lumen::DispatchList<lumen::WeakPtr<BaseLogic>> endpoints_;
    lumen::DispatchList<lumen::WeakPtr<BattPushLogic>> pushList_;
    bool suppress_ = false;
    uint64_t pumpOn_ = 0;  // the engine whose scheduler runs the pump
    bool stopped_ = false;
};
