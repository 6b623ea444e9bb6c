// The reply and push road: one text handed over by the socket manager as
// the reply to the action endpoint, as the reply to the query endpoint and
// as a push, on a seeded player state, the way the reply pump hands over
// what the server sent. Each goes through its kind's result step (the
// query steps write the player state), the change set, and the handlers
// registered under the reply keys and on a push receiver: a screen's, and
// every feature logic object's, which parse what their kinds carry.
#include <cstdint>
#include <string>

#include "GameData/CoreData.h"
#include "Logic/BattleCopyLogic.h"
#include "Logic/CardLogic.h"
#include "Logic/EquipLogic.h"
#include "Logic/FriendsLogic.h"
#include "Logic/IndianaLogic.h"
#include "Logic/ItemLogic.h"
#include "Logic/Push/BattPushLogic.h"
#include "Logic/RoadToVictoryLogic.h"
#include "Logic/RoleLogic.h"
#include "Logic/ShopLogic.h"
#include "Logic/TaskLogic.h"
#include "Logic/WorldBossLogic.h"
#include "MsgObject/BaseReusltData.h"
#include "MsgObject/PushData.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/RefPtr.h"
#include "support/FuzzGame.h"
#include "support/SeededPlayer.h"

namespace {

// A screen's handler: reads what a handler reads of a reply or a push.
class Listener : public lumen::Ref {
public:
    void heardReply(lumen::Ref*, lumen::Ref* result) {
        auto* reply = lumen::as<BaseReusltData>(result);
        if (reply == nullptr) return;
        reply->get_reuslt_ret();
        reply->get_reuslt_data();
        reply->get_reuslt_param();
        reply->get_reuslt_all_data();
        if (auto* list = lumen::as<lumen::Array>(reply->get_reuslt_data_object())) list->count();
    }
    void heardPush(lumen::Ref*, lumen::Ref* push) {
        if (auto* data = lumen::as<PushData>(push)) {
            data->get_ret_type();
            data->get_ret_data();
        }
    }
};

// Kept for the whole process: a full reset of the singletons makes new
// managers and a new socket manager, which are then given them again.
struct Road {
    lumen::RefPtr<Listener> listener = lumen::make<Listener>();
    lumen::RefPtr<BattPushLogic> receiver;
};

Road& road() {
    static Road* kept = new Road();
    return *kept;
}

void listen(ActionManage* actions, QueryActionManage* queries) {
    Road& r = road();
    if (actions->get_invo_dict()->count() == 0) {
        const SEL_SInvocation heard = sinvocation_selector(Listener::heardReply);
        actions->register_target_action_upgrade_card_level(r.listener.get(), heard);
        actions->register_target_action_take_card_new(r.listener.get(), heard);
        actions->register_target_action_battle_launch_battle(r.listener.get(), heard);
        queries->register_target_query_role_card_list(r.listener.get(), heard);
        queries->register_target_query_card_team_list(r.listener.get(), heard);
        queries->register_target_query_role_item_list_ids(r.listener.get(), heard);
        queries->register_target_query_role_detail(r.listener.get(), heard);
        queries->register_target_query_role_in_battle(r.listener.get(), heard);
    }
    // Each logic object registers its handlers when it is first made (and
    // again after a reset).
    CardLogic::share();
    ItemLogic::share();
    EquipLogic::share();
    RoleLogic::share();
    ShopLogic::share();
    IndianaLogic::share();
    WorldBossLogic::share();
    RoadToVictoryLogic::share();
    TaskLogic::share();
    BattleCopyLogic::share();
    FriendsLogic::share();
    if (SocketManager::getInstance()->get_pushList()->count() == 0) {
        // A receiver registers itself when it is made.
        r.receiver = BattPushLogic::create();
        r.receiver->addTargetWithActionFor(r.listener.get(), sinvocation_selector(Listener::heardPush));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::gameEngine();
    ActionManage* actions = ActionManage::shareManager();
    QueryActionManage* queries = QueryActionManage::shareManager();
    SocketManager* sockets = SocketManager::getInstance();
    listen(actions, queries);
    const std::string text = fuzz::textOf(data, size);
    // On the seeded state, then on a state not loaded yet (no role, no
    // lists), as the replies of the loading road find it.
    for (bool seeded : {true, false}) {
        if (seeded) fuzz::seedPlayer(CoreData::shareCoreData());
        sockets->returnActionMessage(actions->get_logic()->getDwNetMsgNumber(), text);
        sockets->returnQueryMessage(queries->get_logic()->getDwNetMsgNumber(), text);
        sockets->returnPushMessage(text);
        fuzz::readPlayer(CoreData::shareCoreData());
        CoreData::clear();
    }

    // The managers, the service threads of the socket manager and the
    // tables stay for a while.
    fuzz::endInput(1000);
    return 0;
}
