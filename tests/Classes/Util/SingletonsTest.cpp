// The reset of every process-wide singleton that the fixtures run at the end
// of each test: what a test leaves behind must not reach the next one.
#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameData/CoreData.h"
#include "GameData/global_config.h"
#include "MainScene.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "ServiceBaseLib/CSocketService.h"
#include "Util/Singletons.h"
#include "platform_info.h"
#include "support/GameTest.h"
#include "support/NetworkRecorders.h"

using SingletonsTest = GameTest;

TEST_F(SingletonsTest, EverySingletonStartsAgainAfterTheReset) {
    launch();
    CoreData::shareCoreData()->set_my_role_info(role_pObject::createFromJson(R"({"0": 1, "2": "Ann", "3": 11})"));
    AlertOneButtonNode::alertMessage("", "left over", "")->show();
    platform_info::shared()->login_success(R"({"result": 0, "sid": "abc"})");
    global_config::share()->l_res_ver = 9;
    CFSocketConnectLog* logic = CFSocketConnectLog::CreateNew();
    logic->GetNewMsgNumber();
    logic->PostEvent(2, EVENT_TEST, 0, nullptr);
    ASSERT_EQ(AlertManager::getInstance()->getQueue()->count(), 1u);

    Singletons::resetAll();

    EXPECT_EQ(CoreData::shareCoreData()->get_my_role_info(), nullptr);
    EXPECT_EQ(AlertManager::existingInstance(), nullptr);
    EXPECT_FALSE(platform_info::shared()->get_is_login());
    EXPECT_EQ(global_config::share()->l_res_ver, 1);
    EXPECT_EQ(logic->Pump().GetSize(), 0u);
    EXPECT_EQ(logic->GetNewMsgNumber(), 0u);
    EXPECT_EQ(MainScene::shareScene(), nullptr);
}

TEST_F(SingletonsTest, ANewSocketManagerNumbersFromOneAndTheRequestManagersRegisterWithIt) {
    lumen::RefPtr<RecordingEndpoint> early = lumen::make<RecordingEndpoint>();
    ActionManage::shareManager();
    QueryActionManage::shareManager();
    ASSERT_EQ(SocketManager::getInstance()->endpoints()->count(), 3u);

    Singletons::resetAll();
    // The managers left the old socket manager before it went: nothing
    // built the network again during the reset.
    EXPECT_FALSE(CSocketService::CreateNew()->IsStarted());

    // The endpoint of the earlier manager is not on the new list: a reply
    // numbered for it cannot reach a stale endpoint.
    BaseLogic* queries = QueryActionManage::shareManager()->get_logic();
    BaseLogic* actions = ActionManage::shareManager()->get_logic();
    EXPECT_EQ(queries->getDwNetMsgNumber(), 1);
    EXPECT_EQ(actions->getDwNetMsgNumber(), 2);
    lumen::Array* endpoints = SocketManager::getInstance()->endpoints();
    ASSERT_EQ(endpoints->count(), 2u);
    EXPECT_EQ(endpoints->at(0), queries);
    EXPECT_EQ(endpoints->at(1), actions);
}
