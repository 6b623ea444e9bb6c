#pragma once
#include <cstdint>
#include <string>

#include "Alert/AlertDelegate.h"
#include "ServiceBaseLib/CServiceBase.h"
#include "ServiceBaseLib/ST_SOCKET_CONNECT_INFO.h"

class icheck_version_notifier;

// The logic service (id 1): its queue is drained on the engine thread by
// the socket manager's reply pump. It turns connect statuses into the
// connection notification and the connection alerts, and relays the
// version check's statuses to the update popup.
class CLogicService : public CServiceBase, public AlertDelegate {
public:
    virtual bool StartService(bool flag) { return CServiceBase::StartService(flag); }
    // The lost-connection alert's button ends the game.
    void alertNodeClickedButton(AlertNode* alert, int index) override;
    virtual void OnSocketConnected(bool) {}

    void OnProcessEventPump(const ST_EVENT& event, bool& handled) override;
    void on_check_version_status(int status, int detail, const std::string& text);

    uint32_t GetNewMsgNumber() { return msgCounter_++; }
    bool IsConnected() const { return connected_; }
    bool GetConnecting() const { return connecting_; }
    void SetConnecting(bool on) { connecting_ = on; }
    icheck_version_notifier* GetNotifier() const { return notifier_; }
    void SetNotifier(icheck_version_notifier* notifier) { notifier_ = notifier; }

protected:
    CLogicService() : CServiceBase(SERVICE_LOGIC, false) {}
    void OnReset() override;

private:
    void onConnectStatus(const ST_SOCKET_CONNECT_INFO& record);

    bool connected_ = false;
    uint32_t msgCounter_ = 0;
    bool connecting_ = false;
    icheck_version_notifier* notifier_ = nullptr;
};
