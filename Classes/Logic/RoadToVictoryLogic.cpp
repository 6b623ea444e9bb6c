/*
 * Sends the road-to-victory requests and turns their replies into notifications. The senders
 * return at once; a reply later reaches the handler that kRows ties to its request kind, which
 * checks it through the shared table and then posts. The table is looked up by the handler's own
 * selector, so the selector named inside a handler has to be the one in its row. init puts the
 * instance in the request managers' hands and release takes it out again.
 */
#include "Logic/RoadToVictoryLogic.h"

#include <string>

#include "Logic/DropList.h"
#include "Logic/IndianaLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "NotificationNames.h"
#include "PoCpp/road_to_victory_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "Util/Singletons.h"
#include "engine/platform/Log.h"

namespace {

RoadToVictoryLogic* s_instance = nullptr;

// The line of a handler handed no result (the world-boss handlers' line).
constexpr const char* kNoResult = "world_boss reuslt == NULL";
constexpr const char* kDrops = "drops";

// A row ties a request kind to its handler, the notification posted on success and the way an
// error is shown. The handlers pass no notification name themselves, so changing what a page
// listens for is done here.
const LogicHandler kRows[] = {
    {LogicHandler::query, KIND_KEY(ACTION_QUERY_ROAD_TO_VICTORY),
     sinvocation_selector(RoadToVictoryLogic::process_road_to_victor), road_to_victory_info, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ROAD_TO_VICTORY_RESET),
     sinvocation_selector(RoadToVictoryLogic::action_road_to_victor_reset), road_to_victory_reset, LogicError::alert},
    {LogicHandler::action, KIND_KEY(ACTION_ROAD_TO_VICTORY_AWARD),
     sinvocation_selector(RoadToVictoryLogic::action_road_to_victor_award), road_to_victory_award, LogicError::alert},
};

}  // namespace

const LogicHandlerTable& RoadToVictoryLogic::handlers() {
    static const LogicHandlerTable table(kRows);
    return table;
}

RoadToVictoryLogic* RoadToVictoryLogic::share() {
    return Singletons::instance(s_instance, &RoadToVictoryLogic::clear, [] {
        auto* logic = new RoadToVictoryLogic();
        logic->init();
        return logic;
    });
}

void RoadToVictoryLogic::clear() { Singletons::release(s_instance); }

void RoadToVictoryLogic::init() { handlers().registerAll(this); }

// The handlers are taken off first, while the object is still alive, because the registrations
// refer to this instance and the base release may destroy it.
void RoadToVictoryLogic::release() {
    handlers().unregisterAll(this);
    lumen::Ref::release();
}

void RoadToVictoryLogic::query_road_to_victor() {
    QueryActionManage::shareManager()->query_send_logic_road_to_victory_info();
}

void RoadToVictoryLogic::action_reset() { ActionManage::shareManager()->action_send_logic_road_to_victory_reset(); }

void RoadToVictoryLogic::action_award() { ActionManage::shareManager()->action_send_logic_road_to_victory_award(); }

void RoadToVictoryLogic::action_battle_start() {
    ActionManage::shareManager()->action_send_logic_battle_launch_battle(IndianaLogic::kRoadToVictory, 0, 0, 0, 0);
}

void RoadToVictoryLogic::process_road_to_victor(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(RoadToVictoryLogic::process_road_to_victor);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    const std::string payload = reply->get_reuslt_data();
    lumen::logDebug("%s", payload.c_str());
    handlers().post(self, road_to_victory_pObject::createFromJson(payload));
}

// The notification carries no payload and no new query is sent, so a listener that wants the state
// after the reset has to ask for it with query_road_to_victor.
void RoadToVictoryLogic::action_road_to_victor_reset(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(RoadToVictoryLogic::action_road_to_victor_reset);
    if (handlers().succeeded(self, result, kNoResult) != nullptr) handlers().post(self);
}

// The drops are read from the whole reply, where process_road_to_victor reads the data part. They
// are merged by object type and travel as the notification's payload.
void RoadToVictoryLogic::action_road_to_victor_award(lumen::Ref*, lumen::Ref* result) {
    const SEL_SInvocation self = sinvocation_selector(RoadToVictoryLogic::action_road_to_victor_award);
    BaseReusltData* reply = handlers().succeeded(self, result, kNoResult);
    if (reply == nullptr) return;
    const std::string data = reply->get_reuslt_all_data();
    lumen::logDebug("%s", data.c_str());
    handlers().post(self, DropList::build(NodexJson::parserToKey(data, kDrops), DropMerge::byObjectType));
}
