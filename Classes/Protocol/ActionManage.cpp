/*
 * Provides the shared action manager, with its table and most of its operations generated from
 * ACTION_KINDS. The first access constructs it over the table and calls init, which gives it an
 * ActionLogic endpoint. Send operations build a parameter object and hand it to action_send_logic,
 * which passes it to RequestManager. Only the two road-to-victory sends are spelled out.
 */
#include "Protocol/ActionManage.h"

#include "Protocol/ActionLogic.h"
#include "Protocol/ActionParams.h"
#include "Protocol/ActionSteps.h"
#include "Util/Singletons.h"

namespace {

ActionManage* s_instance = nullptr;
// One entry per row, in row order; the constructor takes the count from the array's size, so a new
// row needs no change there.
const KindEntry kEntries[] = {ACTION_KINDS(KIND_ENTRY)};

}  // namespace

ActionManage::ActionManage() : RequestManager(kEntries, sizeof kEntries / sizeof kEntries[0], "ActionManage") {}

ActionManage* ActionManage::shareManager() {
    return Singletons::instance(s_instance, &ActionManage::clear, [] {
        auto* manager = new ActionManage();
        manager->init();
        return manager;
    });
}

void ActionManage::clear() { Singletons::release(s_instance); }

void ActionManage::init() { initWith(ActionLogic::create()); }

// The two road-to-victory rows must yield no body here, since a second definition of the sends
// below would not compile.
ACTION_KINDS(KIND_ACTION_SEND_DEFINE)
ACTION_KINDS(KIND_ACTION_REGISTER_DEFINE)

void ActionManage::action_send_logic_road_to_victory_reset() {
    // Reset and award share one parameter class and differ only in the number given to create: 2
    // here, 3 for the award.
    action_send_logic(road_to_victory_paramObject::create(2));
}

void ActionManage::action_send_logic_road_to_victory_award() {
    action_send_logic(road_to_victory_paramObject::create(3));
}
