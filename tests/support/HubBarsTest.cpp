/*
 * Feeds the client a role record and change sets through scripted server replies, then finds the
 * bars on the in-game root and reads their labels. Each step scripts the answer first and then
 * sends the client's own request, so the data takes the path of a real reply into the player
 * state. The set-up loads the role before it shows the game, so the bars are built on known
 * values.
 */
#include "support/HubBarsTest.h"

#include <chrono>

#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"

namespace {

namespace role_key = gameserver::keys::role;
constexpr const char* kRoleMember = gameserver::keys::member::kRole;

// The action whose scripted reply carries the tests' change sets.
constexpr const char* kChangeAction = "add_stamina";

}  // namespace

void HubBarsTest::SetUp() {
    ScriptedServerTest::SetUp();
    // A fatal failure in the base set-up returns only from that function, so it has to be asked
    // for here; otherwise the role would be loaded on a fixture that is only partly set up.
    if (HasFatalFailure()) return;
    loadRole(role());
    showGamePastTheGuide();
}

Json::Value HubBarsTest::role(Values changed) {
    Json::Value record(Json::objectValue);
    const std::pair<const char*, int> fixed[] = {
        {role_key::kId, 1},        {role_key::kAccount, 7},          {role_key::kLevel, 5},
        {role_key::kExp, 480},     {role_key::kStamina, 10},         {role_key::kMaxStamina, 30},
        {role_key::kActivity, 5},  {role_key::kMaxActivity, 20},     {role_key::kGold, 1000},
        {role_key::kStone, 7},     {role_key::kDiamonds, 300},       {role_key::kPrestige, 40},
        {role_key::kTitle, 2},     {role_key::kVipLevel, 3},         {role_key::kTeamCommand, 12},
        {role_key::kCardExp, 900}, {role_key::kFightCapacity, 12345}};
    for (const auto& [key, value] : fixed) record[key] = value;
    record[role_key::kName] = "Hero";
    // The changes are written last and so win over the fixed values: a change of kLevel to 6
    // replaces the 5 above and leaves the rest as they are. A key that is not among the fixed ones
    // is added.
    for (const auto& [key, value] : changed) record[key] = value;
    return record;
}

void HubBarsTest::loadRole(const Json::Value& record) {
    Json::Value answer(Json::objectValue);
    answer["ret"] = 0;
    answer[kRoleMember] = record;
    script(gameserver::kQuery, gameserver::kinds::query("role_info"), answer);
    QueryActionManage* queries = QueryActionManage::shareManager();
    ASSERT_TRUE(exchange(queries, KIND_KEY(QUERY_ROLE_INFO), [queries] { queries->query_send_logic_role_info(); }));
}

void HubBarsTest::applyChangeSet(const Json::Value& changes) {
    // Works on a copy, since the caller's value is const; a "ret" already in the change set is
    // overwritten with 0.
    Json::Value answer = changes;
    answer["ret"] = 0;
    script(gameserver::kAction, gameserver::kinds::action(kChangeAction), answer);
    // The probe waits through pumpFramesUntil, so engine time moves by one kFrame for each pass
    // while the reply is awaited. It listens before the request is sent, so that the reply cannot
    // come unheard.
    lumen::RefPtr<ReplyProbe> ear =
        ReplyProbe::create([this](const std::function<bool()>& done) { return pumpFramesUntil(done); });
    ear->listen(ActionManage::shareManager(), KIND_KEY(ACTION_ADD_STAMINA));
    ActionManage::shareManager()->action_send_logic_add_stamina();
    ASSERT_TRUE(ear->waitFor(1).has_value()) << "the change set did not come";
}

bool HubBarsTest::pumpFramesUntil(const std::function<bool()>& done, double realSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame. The deadline counts real time while the engine advances 1/60 second a pass,
    // so the number of frames run depends on how long the passes take.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        CFSocketConnectLog::CreateNew()->Pump().Wait(20);
        engine().step(kFrame);
    }
    return true;
}

RoleInfoBoardLayer* HubBarsTest::topBar() const {
    auto bars = onGameLayer<RoleInfoBoardLayer>();
    // Null stands for no bar as well as for more than one, so a bar added twice does not pass as
    // the top bar.
    return bars.size() == 1 ? bars.front() : nullptr;
}

std::string HubBarsTest::text(lumen::Node* root, const std::string& member) {
    // A cast of null gives null, so a member that is not found and one that is no label both end
    // in the placeholder text, which names the member in a failed comparison.
    auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
    return label != nullptr ? label->getString() : "(no label " + member + ")";
}
