// Role creation against the bundled game server over loopback: the name
// in the box and the chosen card create the role, a created role goes on to
// the loading screen, and a refused name keeps the name step for another try.
#include <string>
#include <utility>
#include <vector>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "CreateArchives/CreateArchivesLayer.h"
#include "CreateArchives/CreateNameLayer.h"
#include "CreateArchives/CreateSelectLayer.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/create_role_cardObject.h"
#include "GameLayer.h"
#include "LoginScene/LoadingNetMsgLayer.h"
#include "MainScene.h"
#include "Protocol/ActionManage.h"
#include "Protocol/SocketManager.h"
#include "platform_info.h"
#include "server/RulesServerThread.h"
#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "support/GameTest.h"
#include "support/ReplyProbe.h"

namespace keys = gameserver::keys;

class RoleCreationRoadTest : public GameTest {
protected:
    static constexpr const char* kTicket = "new-player";

    void SetUp() override {
        GameTest::SetUp();
        server_.setNow(kStartEpoch);
        launch();
        setAsideLoginScreen();  // the test logs in itself
        SocketManager* sockets = SocketManager::getInstance();
        sockets->connectionIPAndPort("127.0.0.1", server_.port());
        ASSERT_TRUE(pumpNetworkUntil([sockets] { return sockets->get_is_connection(); }));
    }

    lumen::RefPtr<ReplyProbe> probe(const char* key) {
        lumen::RefPtr<ReplyProbe> ear =
            ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done); });
        ear->listen(ActionManage::shareManager(), key);
        return ear;
    }

    // The login of an account that has no role yet, on this connection.
    void signInWithoutRole(const std::string& ticket) {
        lumen::RefPtr<ReplyProbe> ear = probe(KIND_KEY(ACTION_LOGIN));
        ActionManage::shareManager()->action_send_logic_login("wm", "", platform_info::shared()->get_login_type(),
                                                              ticket);
        auto reply = ear->waitFor(1);
        ASSERT_TRUE(reply.has_value());
        ASSERT_EQ(reply->ret, gameserver::kRetNoRole);
    }

    // The screen, the card at the index chosen, the name step open.
    void openNameStep(int index) {
        screen_ = CreateArchivesLayer::create();
        root()->replayerLayer(screen_);
        select_ = screen_->selectLayer();
        name_ = screen_->nameLayer();
        ASSERT_NE(select_, nullptr);
        ASSERT_NE(name_, nullptr);
        static const char* const kButtonOf[] = {"on_select_click_1", "on_select_click_3", "on_select_click_2"};
        ASSERT_TRUE(press(select_, kButtonOf[index]));
        advance(CreateSelectLayer::moveSeconds());
        ASSERT_TRUE(press(select_, "on_done_click"));
        finishTimelines(name_);
        ASSERT_NE(name_->nameBox(), nullptr);
    }
    // The loading screen took over; by now it may have gone on to the game.
    bool wentOnToLoading() {
        lumen::Layer* shown = root()->getCurrLayer();
        return dynamic_cast<LoadingNetMsgLayer*>(shown) != nullptr || dynamic_cast<GameLayer*>(shown) != nullptr;
    }
    void typeName(const std::string& name) {
        name_->nameBox()->setText("");
        editBoxType(name_->nameBox(), name);
    }

    static int cardTypeOf(int index) {
        lumen::Array* rows = LoadConfig::load_config_for_filename(1);
        return rows->at<create_role_cardObject>(static_cast<size_t>(index))->getcreate_role_card_card_type();
    }

    // The stored role of the ticket's account: its name and its captain's card type.
    std::pair<std::string, int> storedRole(const std::string& ticket) {
        std::pair<std::string, int> role{"(no role)", 0};
        server_.edit(ticket, [&role](gameserver::RoleEdit& edit) {
            role.first = edit.state().role.value()[keys::role::kName].asString();
            for (const auto& [id, slot] : edit.state().team.records())
                if (slot[keys::team::kIsLeader].asInt() == 1) role.second = slot[keys::team::kCardType].asInt();
        });
        return role;
    }

    // The texts of the alerts shown or waiting.
    // Runs frames until the alert is on the screen, then presses its button.
    void dismissAlert() {
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
        ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    }

    RulesServerThread server_;
    CreateArchivesLayer* screen_ = nullptr;
    CreateSelectLayer* select_ = nullptr;
    CreateNameLayer* name_ = nullptr;
};

TEST_F(RoleCreationRoadTest, TheTypedNameAndTheChosenCardCreateTheRoleAndLoadingFollows) {
    signInWithoutRole(kTicket);
    openNameStep(1);
    typeName("  Spaced Out");  // sent as it stands: the server judges it
    lumen::RefPtr<ReplyProbe> ear = probe(KIND_KEY(ACTION_CREATE_ROLE));
    ASSERT_TRUE(press(name_, "on_done_click"));
    auto reply = ear->waitFor(1);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, gameserver::kRetParamError) << "a name with leading spaces is refused";
    EXPECT_EQ(root()->getCurrLayer(), screen_);

    typeName("Ranger");
    ASSERT_TRUE(press(name_, "on_done_click"));
    reply = ear->waitFor(2);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, gameserver::kRetOk);
    EXPECT_TRUE(wentOnToLoading());
    EXPECT_EQ(storedRole(kTicket), std::make_pair(std::string("Ranger"), cardTypeOf(1)));
}

TEST_F(RoleCreationRoadTest, ARefusedNameShowsItsTextAndKeepsTheNameStepForAnotherTry) {
    // Another account already holds the name "Taken".
    signInWithoutRole("first-player");
    lumen::RefPtr<ReplyProbe> created = probe(KIND_KEY(ACTION_CREATE_ROLE));
    ActionManage::shareManager()->action_send_logic_create_role("Taken", cardTypeOf(0));
    ASSERT_TRUE(created->waitFor(1).has_value());
    ASSERT_EQ(created->replies()[0].ret, gameserver::kRetOk);
    created->stop();
    signInWithoutRole(kTicket);
    openNameStep(0);

    struct Case {
        const char* name;
        int code;
    };
    lumen::RefPtr<ReplyProbe> ear = probe(KIND_KEY(ACTION_CREATE_ROLE));
    size_t replies = 0;
    for (const Case& c : {Case{"Taken", gameserver::kRetNameTaken}, Case{"", gameserver::kRetNameEmpty}}) {
        SCOPED_TRACE(c.name);
        typeName(c.name);
        ASSERT_TRUE(press(name_, "on_done_click"));
        auto reply = ear->waitFor(++replies);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ret, c.code);
        EXPECT_FALSE(StringConfig::shareConfig()->getString(c.code).empty());
        EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(c.code)});
        dismissAlert();
        EXPECT_EQ(root()->getCurrLayer(), screen_);
        EXPECT_TRUE(screen_->inNameStep());
        EXPECT_TRUE(name_->visible());
        EXPECT_EQ(name_->nameBox()->text(), c.name);
    }

    // A new random name goes through.
    ASSERT_TRUE(press(name_, "on_rand_name_click"));
    const std::string drawn = name_->nameBox()->text();
    ASSERT_FALSE(drawn.empty());
    ASSERT_TRUE(press(name_, "on_done_click"));
    auto reply = ear->waitFor(++replies);
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->ret, gameserver::kRetOk);
    EXPECT_TRUE(wentOnToLoading());
    EXPECT_EQ(storedRole(kTicket), std::make_pair(drawn, cardTypeOf(0)));
}

TEST_F(RoleCreationRoadTest, DonePressedTwiceSendsTheActionTwice) {
    signInWithoutRole(kTicket);
    openNameStep(2);
    // Kept alive after it leaves the stage: only its leaving keeps the
    // second reply from it.
    lumen::RefPtr<CreateArchivesLayer> keep = screen_;
    typeName("Twice");
    lumen::RefPtr<ReplyProbe> ear = probe(KIND_KEY(ACTION_CREATE_ROLE));
    // The waiting overlay takes a second tap while the first waits; the
    // button's handler, called twice, still sends twice.
    ASSERT_TRUE(fire(name_, "on_done_click"));
    ASSERT_TRUE(fire(name_, "on_done_click"));
    ASSERT_TRUE(ear->waitFor(2).has_value());
    // The first creates the role; the second finds it made. By then the
    // loading screen has taken over and the refusal reaches no screen.
    EXPECT_EQ(ear->replies()[0].ret, gameserver::kRetOk);
    EXPECT_EQ(ear->replies()[1].ret, gameserver::kRetConditions);
    EXPECT_EQ(ear->replies()[0].params, ear->replies()[1].params);
    EXPECT_TRUE(wentOnToLoading());
    EXPECT_TRUE(alertTexts().empty());
    EXPECT_EQ(storedRole(kTicket), std::make_pair(std::string("Twice"), cardTypeOf(2)));
}
