// Stamina that came back on the server reaches the player's role record and
// the top bar's stamina line with the next action the client sends: its
// change set carries the value and its check time.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "GameData/CoreData.h"
#include "GameLayer.h"
#include "NotificationNames.h"
#include "PoCpp/role_detail_pObject.h"
#include "PoCpp/role_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"

namespace {

namespace role = gameserver::keys::role;

constexpr int kSeededStamina = 10;
constexpr int kSeededCap = 100;

}  // namespace

// A role at stamina 10 of 100 from its first loading, checked at the
// fixture's start date.
class RegenerationEndToEndTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        setRole(edit, {{role::kStamina, kSeededStamina}, {role::kMaxStamina, kSeededCap}});
    }
};

TEST_F(RegenerationEndToEndTest, AnActionAfter1250SecondsBringsTheRoleFrom10To12) {
    CoreData* core = CoreData::shareCoreData();
    ASSERT_NE(core->get_my_role_info(), nullptr);
    ASSERT_EQ(core->get_my_role_info()->get_stamina(), kSeededStamina);
    const int64_t checked = core->get_my_role_detail()->get_last_check_stamina();
    ASSERT_EQ(checked, kStartEpoch);
    // The top bar's stamina line.
    auto* hp = dynamic_cast<lumen::Label*>(findMember(GameLayer::shareScene(), "hp_ttf"));
    ASSERT_NE(hp, nullptr);
    EXPECT_EQ(hp->getString(), "10/100");

    // What a role change shows, read while the change is delivered.
    lumen::RefPtr<NotificationRecorder> changes(NotificationRecorder::create({ROLE_INFO_CHANGE}));
    std::vector<int> shown;
    changes->onPost = [&](const std::string&, lumen::Ref*) {
        shown.push_back(CoreData::shareCoreData()->get_my_role_info()->get_stamina());
    };

    server().setNow(server().now() + 1250);
    ActionManage* actions = ActionManage::shareManager();
    const auto reply = exchange(actions, KIND_KEY(ACTION_SET_NEW_GUIDE_VALUE),
                                [actions] { actions->action_send_logic_set_new_guide_value(1); });
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->ret, 0);

    EXPECT_EQ(core->get_my_role_info()->get_stamina(), 12);
    EXPECT_EQ(hp->getString(), "12/100");
    EXPECT_EQ(core->get_my_role_info()->get_max_stamina(), kSeededCap);
    // The rest of the third period still counts on the popup.
    EXPECT_EQ(core->get_my_role_detail()->get_last_check_stamina(), checked + 1200);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), 12);
}
