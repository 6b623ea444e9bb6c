/*
 * The single logic service of the process, made on the first CreateNew and drained by calls to
 * LogicTick.
 */
#pragma once
#include "ServiceBaseLib/CLogicService.h"

// The logic service the game creates.
class CFSocketConnectLog : public CLogicService {
public:
    static CFSocketConnectLog* CreateNew();
    // A wait of 0 handles what is queued and returns without waiting.
    bool LogicTick(uint32_t wait) { return ProcessEventPump(wait); }
    void OnSocketConnected(bool connected) override;
    bool CheckSocketConnected() const { return socketConnected_; }

protected:
    void OnReset() override;

private:
    CFSocketConnectLog() = default;
    bool socketConnected_ = false;
};
