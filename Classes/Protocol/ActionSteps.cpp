#include "Protocol/ActionSteps.h"

#include "Util/NodexJson.h"
#include "engine/base/Integer.h"

ACTION_KINDS(KIND_STEP_DEFINE)

// The battle the server started: its "battle_id" (0 without one).
void action_battle_launch_battle_process::process(BaseReusltData* result) {
    int battle = NodexJson::parsetToKeyInt(result->get_reuslt_data(), "battle_id");
    result->set_reuslt_data_object(lumen::Integer::create(battle));
}
