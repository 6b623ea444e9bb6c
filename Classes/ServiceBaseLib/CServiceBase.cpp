/*
 * Runs a service's events: PostEvent queues them, ProcessEventPump takes them in blocks, and
 * Handle offers each to OnProcessEventPump before trying the built-in types. A ticking service
 * does this on its own thread through Run and GoTick; another one is drained by whoever calls
 * ProcessEventPump. The constructor enters the service in a registry of four slots, through which
 * Find and ResetAll reach it. The started and stopping flags steer both the thread and the drain.
 */
#include "ServiceBaseLib/CServiceBase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "Server/CNetMsg.h"
#include "Server/INetMsgBuilder.h"
#include "ServiceBaseLib/CMyUtility.h"
#include "ServiceBaseLib/WireProtocol.h"
#include "Util/Singletons.h"

namespace {
std::mutex& registryMutex() {
    // Made on first use, so a service built during static initialization finds the mutex ready.
    static std::mutex m;
    return m;
}
CServiceBase* g_services[4] = {nullptr, nullptr, nullptr, nullptr};
}  // namespace

CServiceBase::CServiceBase(int serviceId, bool tick) : serviceId_(serviceId), tick_(tick), pump_(serviceId) {
    if (!pump_.Open()) std::printf("_eventPumps->Open()\n");
    Singletons::join(&CServiceBase::ResetAll);
    std::lock_guard<std::mutex> lock(registryMutex());
    if (serviceId_ >= 0 && serviceId_ < 4) g_services[serviceId_] = this;
}

CServiceBase::~CServiceBase() {
    StopService();
    std::lock_guard<std::mutex> lock(registryMutex());
    // A later service with the same id takes over the slot, so it is emptied only while it still
    // holds this one.
    if (serviceId_ >= 0 && serviceId_ < 4 && g_services[serviceId_] == this) g_services[serviceId_] = nullptr;
}

CServiceBase* CServiceBase::Find(int serviceId) {
    std::lock_guard<std::mutex> lock(registryMutex());
    return serviceId >= 0 && serviceId < 4 ? g_services[serviceId] : nullptr;
}

void CServiceBase::ResetAll() {
    for (int id = 0; id < 4; ++id) {
        // Find has released the registry lock by the time Reset joins the thread; otherwise a
        // service thread waiting in Find could block that join for good.
        if (CServiceBase* service = Find(id)) service->Reset();
    }
}

void CServiceBase::Reset() {
    StopService();
    // Cleared only after the thread was joined, or its loop could miss the stop and run on.
    stopping_ = false;
    started_ = false;
    // Closing drops the queued events; opening again lets the pump accept new ones.
    pump_.Close();
    pump_.Open();
    OnReset();
}

bool CServiceBase::StartService(bool) {
    started_ = true;
    // A joinable thread is already there, so a second start does not make another.
    if (tick_ && !thread_.joinable()) {
        stopping_ = false;
        thread_ = std::thread([this] { Run(); });
    }
    return true;
}

void CServiceBase::StopService() {
    // Set before the wake, so the woken thread finds it and leaves its loop.
    stopping_ = true;
    pump_.Wake();
    if (thread_.joinable()) thread_.join();
}

void CServiceBase::Run() {
    while (!stopping_) GoTick(interval_);
}

bool CServiceBase::PostEvent(int32_t sender, int32_t type, int32_t length, const void* data, int32_t p1, int32_t p2,
                             int32_t p3) {
    return pump_.Push(sender, type, length, data, p1, p2, p3);
}

void CServiceBase::OnProcessEventPump(const ST_EVENT&, bool& handled) { handled = false; }

void CServiceBase::ProcessClientNetMsg(const uint8_t* frame, uint32_t length) {
    if (builder_ == nullptr) return;
    // The length is compared with the header first, so the size word of a frame that is too short
    // is never read.
    if (length < wire::kFrameHeader || wire::readWord(frame) != length) {
        std::printf("%s:%d pNetMsgHead->nSize == dwSize\n", __FILE__, __LINE__);
        return;
    }
    std::unique_ptr<CNetMsg> message = builder_->CreateClientMsg(wire::readWord(frame + 4), frame, length);
    if (message && !message->Process()) std::printf("pNetMsg->Process()\n");
}

bool CServiceBase::Handle(const ST_EVENT& event) {
    bool handled = false;
    OnProcessEventPump(event, handled);
    if (handled) return true;
    if (event.type == EVENT_TEST) {
        // The payload's first word; bytes past its length read as zero.
        int32_t first = 0;
        std::memcpy(&first, event.payload, std::min(sizeof first, static_cast<size_t>(event.length)));
        std::printf("CServiceBase::ProcessEventPump receive test msg, int:%d, p1:%d, p2:%d, p3:%d\n", first, event.p1,
                    event.p2, event.p3);
        return false;  // the rest waits for the next drain
    }
    if (event.type == EVENT_RECV_FRAME) {
        ProcessClientNetMsg(event.payload, static_cast<uint32_t>(event.length));
    } else {
        std::printf("Unsupport service(%d) event :%d\n", serviceId_, event.type);
    }
    return true;
}

bool CServiceBase::ProcessEventPump(uint32_t wait) {
    if (!started_) return false;
    uint32_t start = CMyUtility::GetSysTick();
    // The events are taken a queue-full at a time and handled in place,
    // unlocked. A handler that drains again works on a block of its own.
    EventBlock taken = std::move(taken_);
    bool ended = false;
    while (!stopping_ && !ended) {
        while (!ended && pump_.TakeAll(taken)) {
            for (size_t at = taken.begin(); at != taken.end(); at = taken.next(at)) {
                if (!Handle(taken.record(at))) {
                    // Starts after the event that ended the drain, so that event is not handled
                    // twice.
                    pump_.PutBack(taken, taken.next(at));
                    ended = true;
                    break;
                }
            }
        }
        if (ended) break;
        // Signed 64-bit arithmetic shows a tick that wrapped or went back as a negative time,
        // which ends the drain. With a start of 1000 and a wait of 50, a tick of 1030 leaves 20 ms
        // to wait.
        int64_t elapsed = static_cast<int64_t>(CMyUtility::GetSysTick()) - start;
        if (elapsed >= wait || elapsed < 0) break;
        WaitForEvents(wait - static_cast<uint32_t>(elapsed));
    }
    // After a put-back the block is already empty and its events are in the queue, so only a drain
    // that ran through gives its memory back.
    if (!ended) pump_.GiveBack(taken);
    taken_ = std::move(taken);
    return true;
}

bool CServiceBase::GoTick(uint32_t wait) {
    if (!started_) {
        // Not started yet: no work, the interval is still waited out.
        pump_.Wait(wait);
        return true;
    }
    // Maintenance runs once per tick, before the drain, which then uses up the interval waiting
    // for events.
    Maintain();
    ProcessEventPump(wait);
    return true;
}
