#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "ServiceBaseLib/CInternalEventPump.h"

class INetMsgBuilder;

// A service: an event queue and, for the ticking ones, a thread of its own
// that runs "maintain, drain, wait for the next event or the end of the
// 50 ms tick". Services never call each other; they post events.
class CServiceBase {
public:
    static constexpr uint32_t kTickMs = 50;

    CServiceBase(int serviceId, bool tick);
    virtual ~CServiceBase();
    CServiceBase(const CServiceBase&) = delete;
    CServiceBase& operator=(const CServiceBase&) = delete;

    // The service with that id, if it exists.
    static CServiceBase* Find(int serviceId);
    // Every service as it was made: thread stopped, queue empty, not
    // started, its own state at the start. The services live for the whole
    // process; this is their reset among the singletons'.
    static void ResetAll();

    // Starts the service: its thread, for a ticking one, begins now that
    // the whole object is built.
    bool StartService(bool flag);
    // Stops the thread and waits for it (the end of the program, tests).
    void StopService();
    bool IsStarted() const { return started_; }
    // The service is being stopped: long work on its thread gives up.
    bool IsStopping() const { return stopping_; }

    // Whether the event was queued (a refused event is printed).
    virtual bool PostEvent(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1 = 0,
                           int32_t p2 = 0, int32_t p3 = 0);
    virtual void OnMaintain() {}
    virtual void OnProcessEventPump(const ST_EVENT& event, bool& handled);
    // A received frame: rebuilt by the message builder and run.
    virtual void ProcessClientNetMsg(const uint8_t* frame, uint32_t length);

    bool ProcessEventPump(uint32_t wait);
    // The wait of a drain: until an event is queued or `ms` milliseconds
    // pass. A service with a descriptor of its own waits on both.
    virtual void WaitForEvents(uint32_t ms) { pump_.Wait(ms); }
    bool GoTick(uint32_t wait);
    void Maintain() { OnMaintain(); }

    void SetMsgBuilder(INetMsgBuilder* builder) { builder_ = builder; }
    CInternalEventPump& Pump() { return pump_; }
    int ServiceId() const { return serviceId_; }

protected:
    // The service's own state back to the start (its thread is stopped).
    virtual void OnReset() {}

private:
    void Run();
    void Reset();
    // Hands one event to the handlers; false when it ends the drain.
    bool Handle(const ST_EVENT& event);

    int serviceId_;
    bool tick_;
    uint32_t interval_ = kTickMs;
    CInternalEventPump pump_;
    std::atomic<bool> started_{false};
    std::atomic<bool> stopping_{false};
    INetMsgBuilder* builder_ = nullptr;  // set by the owner
    EventBlock taken_;                   // the memory of the last drain, for the next
    std::thread thread_;
};
