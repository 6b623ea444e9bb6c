#pragma once
// The road-to-victory logic: the run's state, its reset, the award of the
// levels reached and the launch of the next battle. The road-to-victory
// page is its only caller; the state and the award are relayed to it as
// notification payloads and nothing is kept. The launch reply is the
// battle logic's (IndianaLogic), which opens every battle.
#include "Logic/LogicHandlerTable.h"
#include "engine/base/Ref.h"

class RoadToVictoryLogic : public lumen::Ref {
public:
    // The one instance; the first call builds it and runs init().
    static RoadToVictoryLogic* share();
    // Releases the instance when one exists and forgets it.
    static void clear();
    // Registers the three reply handlers, in table order.
    void init();
    // Un-registers every handler of the instance, then drops its count.
    void release();

    // --- senders (each sends one request; the reply comes to a handler)
    void query_road_to_victor();
    void action_reset();
    void action_award();
    void action_battle_start();

    // --- reply handlers, in their registration order
    void process_road_to_victor(lumen::Ref* sender, lumen::Ref* result);
    void action_road_to_victor_reset(lumen::Ref* sender, lumen::Ref* result);
    void action_road_to_victor_award(lumen::Ref* sender, lumen::Ref* result);

    static const LogicHandlerTable& handlers();

protected:
    RoadToVictoryLogic() = default;
    ~RoadToVictoryLogic() override = default;
};
