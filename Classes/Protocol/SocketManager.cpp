/*
 * Carries requests from the engine thread to the socket service as posted events, and brings
 * replies and pushes back through a repeating timer. A send builds a frame, raises the waiting
 * overlay and posts the frame; the timer ticks the logic service, and a reply frame's Process then
 * calls back here with its message number. That number, given to an endpoint when it registers, is
 * what ties a reply to its endpoint. The overlay count is shared by both directions: sends raise
 * it and replies lower it.
 */
#include "Protocol/SocketManager.h"

#include <json/value.h>

#include <cstring>

#include "Logic/Push/BattPushLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/BaseLogic.h"
#include "Protocol/ConnectionToServerLayer.h"
#include "Server/CFNetMsgBuilder.h"
#include "Server/CNetMsgAction.h"
#include "Server/CNetMsgUniveralqueryInfo.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/CSocketService.h"
#include "ServiceBaseLib/ST_SOCKET_CONNECT_INFO.h"
#include "ServiceBaseLib/check_version_service.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/base/Integer.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {
SocketManager* s_instance = nullptr;
constexpr int32_t kFromEngine = 2;  // the sender word of the engine-thread network front

template <class T>
void dropFreed(lumen::DispatchList<lumen::WeakPtr<T>>& list) {
    list.removeIf([](const lumen::WeakPtr<T>& entry) { return entry.get() == nullptr; });
}

template <class T>
bool listed(const lumen::DispatchList<lumen::WeakPtr<T>>& list, const T* object) {
    return list.any([object](const lumen::WeakPtr<T>& entry) { return entry.get() == object; });
}

template <class T>
void unlist(lumen::DispatchList<lumen::WeakPtr<T>>& list, const T* object) {
    list.removeIf([object](const lumen::WeakPtr<T>& entry) { return entry.get() == object || !entry; });
}

// The live entries as a new array, in order.
template <class T>
lumen::Array* snapshot(const lumen::DispatchList<lumen::WeakPtr<T>>& list) {
    lumen::Array* array = lumen::Array::create();
    list.dispatch([array](const lumen::WeakPtr<T>& entry) {
        if (T* object = entry.get()) array->append(object);
    });
    return array;
}

}  // namespace

SocketManager::SocketManager() = default;

SocketManager* SocketManager::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new SocketManager();
        s_instance->InitForSocketClient();
        Singletons::join(&SocketManager::clear);
    }
    // shutdown stops the version and socket services but not the logic service, so those two are
    // the ones started again. Any access through getInstance after a shutdown therefore brings the
    // network back up.
    if (s_instance->stopped_) {
        s_instance->stopped_ = false;
        check_version_service::CreateNew()->StartService(true);
        CSocketService::CreateNew()->StartService(true);
    }
    s_instance->ensurePump();
    return s_instance;
}

void SocketManager::shutdown() {
    if (s_instance == nullptr) return;
    s_instance->stopped_ = true;
    s_instance->overlay_.reset();
    // A leftover count would keep raiseOverlay from building a new overlay, because it does so
    // only from zero.
    s_instance->overlayCount_ = 0;
    CSocketService::CreateNew()->StopService();
    check_version_service::CreateNew()->StopService();
}

void SocketManager::clear() {
    if (s_instance == nullptr) return;
    shutdown();
    // The logic service is made to forget the builder before the builder is deleted; otherwise it
    // would keep a dangling pointer.
    CFSocketConnectLog::CreateNew()->SetMsgBuilder(nullptr);
    delete s_instance->builder_;
    Singletons::release(s_instance);
}

void SocketManager::InitForSocketClient() {
    check_version_service::CreateNew()->StartService(true);
    CSocketService::CreateNew()->StartService(true);
    CFSocketConnectLog* logic = CFSocketConnectLog::CreateNew();
    logic->StartService(false);
    builder_ = new CFNetMsgBuilder(logic);  // lives with the manager
    logic->SetMsgBuilder(builder_);
}

// Runs on each access but schedules one timer per engine: the stored serial matches while the same
// engine lives, and a new engine's different serial schedules the pump there. Without an engine
// nothing is recorded, so a later access tries again.
void SocketManager::ensurePump() {
    lumen::Engine* engine = lumen::Engine::current();
    if (engine == nullptr || pumpOn_ == engine->serial()) return;
    pumpOn_ = engine->serial();
    engine->scheduler().every(this, timer_selector(SocketManager::updateLogic), kPumpSeconds);
}

void SocketManager::connectionIPAndPort(const std::string& host, int port) {
    ST_SOCKET_CONNECT_INFO record;
    // Zeroed before any field is set, so a host shorter than the array is followed by zero bytes
    // although the copy below brings no terminator.
    std::memset(&record, 0, sizeof record);
    record.port = port;
    if (host.size() > static_cast<size_t>(ST_SOCKET_CONNECT_INFO::kHostMax)) {
        // Never cut into another address: refused as a failed connect.
        lumen::logError("server address too long for a connect order (%zu characters)", host.size());
        record.status = ST_SOCKET_CONNECT_INFO::CONNECT_FAILED;
        record.result = -1;
        record.error = EINVAL;
        // Goes to the logic service, not to the socket service, so no connect is tried and the
        // failure comes back as a connect status.
        CFSocketConnectLog::CreateNew()->PostEvent(kFromEngine, EVENT_CONNECT_STATUS, sizeof record, &record);
        return;
    }
    std::memcpy(record.host, host.data(), host.size());
    record.status = ST_SOCKET_CONNECT_INFO::ORDER;
    CSocketService::CreateNew()->PostEvent(kFromEngine, EVENT_CONNECT, sizeof record, &record);
}

void SocketManager::disconnect_now() {
    CSocketService::CreateNew()->PostEvent(kFromEngine, EVENT_DISCONNECT, 0, nullptr);
}

void SocketManager::sendActionMessage(uint32_t number, const std::string& json) {
    send(wire::kFrameAction, number, json);
}

void SocketManager::sendQueryInfoMessage(uint32_t number, const std::string& json) {
    send(wire::kFrameQuery, number, json);
}

// Any type other than kFrameAction is built as a query frame.
void SocketManager::send(uint32_t type, uint32_t number, const std::string& json) {
    std::unique_ptr<CNetMsg> frame;
    bool built;
    if (type == wire::kFrameAction) {
        auto action = std::make_unique<CNetMsgAction>();
        built = action->Create(number, json);
        frame = std::move(action);
    } else {
        auto query = std::make_unique<CNetMsgUniveralqueryInfo>();
        built = query->Create(number, json);
        frame = std::move(query);
    }
    // Checked before the overlay is touched: an unsent request gets no reply, so an overlay raised
    // for it would have nothing to lower it. A pending suppress_ also stays set for the next
    // request that is built.
    if (!built) {
        // Too large for one frame: not sent at all, rather than sent empty.
        lumen::logError("request %u not sent: %zu bytes do not fit one frame", number, json.size());
        return;
    }
    if (suppress_) {
        suppress_ = false;
    } else {
        raiseOverlay();
    }
    CSocketService::CreateNew()->PostEvent(kFromEngine, EVENT_SEND_FRAME, static_cast<int32_t>(frame->GetSize()),
                                           frame->GetBuf());
}

// One overlay serves overlapping requests. Two sends bring the count to 2 with a single layer; the
// first reply lowers it to 1 and the layer stays, the second lowers it to 0 and removes it. The
// count rises even when there is no main scene to show the layer on.
void SocketManager::raiseOverlay() {
    if (overlayCount_ == 0 && overlay_ == nullptr) {
        if (MainScene* root = MainScene::shareScene()) {
            overlay_ = ConnectionToServerLayer::create();
            root->addChild(overlay_.get(), kOverlayZ);
        }
    }
    ++overlayCount_;
}

void SocketManager::lowerOverlay() {
    // A request sent with the overlay suppressed adds nothing to the count, yet its reply still
    // arrives here, so the count must stop at 0.
    if (overlayCount_ > 0) --overlayCount_;
    if (overlayCount_ == 0 && overlay_) {
        overlay_->detach(true);
        overlay_.reset();
    }
}

void SocketManager::registerInvocation(BaseLogic* endpoint) {
    dropFreed(endpoints_);
    // An endpoint already listed keeps its number, so replies to requests it has sent still find
    // it.
    if (endpoint == nullptr || listed(endpoints_, endpoint)) return;
    // Numbers count up from 1 and are not handed back on removal, so a late reply to a removed
    // endpoint does not reach one registered after it.
    endpoint->setDwNetMsgNumber(static_cast<int>(++lastNumber_));
    endpoints_.add(endpoint);
}

void SocketManager::removeInvocation(BaseLogic* endpoint) { unlist(endpoints_, endpoint); }

void SocketManager::registerPushNotification(BattPushLogic* receiver) {
    dropFreed(pushList_);
    if (receiver == nullptr || listed(pushList_, receiver)) return;
    pushList_.add(receiver);
}

void SocketManager::removePushNotification(BattPushLogic* receiver) { unlist(pushList_, receiver); }

lumen::Array* SocketManager::get_pushList() const { return snapshot(pushList_); }

void SocketManager::set_pushList(lumen::Array* list) {
    // The old receivers go first, so a null list leaves the push list empty. Items of another type
    // are passed over, and repeated ones are not filtered out here.
    pushList_.removeIf([](const lumen::WeakPtr<BattPushLogic>&) { return true; });
    if (list == nullptr) return;
    for (lumen::Ref* item : *list) {
        if (auto* receiver = dynamic_cast<BattPushLogic*>(item)) pushList_.add(receiver);
    }
}

lumen::Array* SocketManager::endpoints() const { return snapshot(endpoints_); }

void SocketManager::returnActionMessage(uint32_t number, const std::string& json) {
    // Lowered before the lookup, so a reply whose endpoint is gone still ends its wait.
    lowerOverlay();
    dropFreed(endpoints_);
    const lumen::WeakPtr<BaseLogic>* found = endpoints_.find([number](const lumen::WeakPtr<BaseLogic>& entry) {
        return entry && entry.get()->isEqualDWNumber(static_cast<int>(number));
    });
    if (found == nullptr) return;
    BaseLogic* endpoint = found->get();
    // Keeps the endpoint alive through Process, whose handlers may drop its last other reference.
    // The list entry is not used after this point, since they may change the list as well.
    lumen::RefGuard keep(endpoint);
    endpoint->Process(json.c_str());
}

void SocketManager::dispatchPushNotification(const std::string& json) {
    Json::Value root;
    // Parsed for the log line alone: receivers get the raw text even when it is not valid JSON.
    // The object checks come before the member lookups, which JsonCpp does not allow on an array,
    // string or number. {"action_type":3,"data":{"n_n":7}} logs push(3), number(7); a missing or
    // non-integer value logs as 0.
    if (NodexJson::parse(json, root) && root.isObject()) {
        const Json::Value& data = root["data"];
        int kind = NodexJson::isInt32(root["action_type"]) ? root["action_type"].asInt() : 0;
        int number = data.isObject() && NodexJson::isInt32(data["n_n"]) ? data["n_n"].asInt() : 0;
        lumen::logDebug("push(%d), number(%d)", kind, number);
    }
    // Receivers may leave, or be freed, during the walk: those are skipped.
    dropFreed(pushList_);
    pushList_.dispatch([&json](const lumen::WeakPtr<BattPushLogic>& entry) {
        BattPushLogic* receiver = entry.get();
        if (receiver == nullptr) return;
        lumen::RefGuard keep(receiver);
        receiver->Process(json.c_str());
    });
}

void SocketManager::updateLogic(float) { CFSocketConnectLog::CreateNew()->LogicTick(0); }

void SocketManager::recvConnection(bool connected) {
    // Stored before the post, so an observer that asks get_is_connection sees the new state.
    // Without an engine the flag alone changes.
    set_is_connection(connected);
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().post(SERVICE_CONNECTION_STATUS, lumen::Integer::create(connected ? 1 : 0));
    }
}
