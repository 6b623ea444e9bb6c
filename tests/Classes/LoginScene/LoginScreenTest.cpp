// The login screen as the game starts it: the server list it reads and the
// server it shows, the choice of a server, and the road of a login press
// (the channel's sign-in, the connection to the chosen server, the login
// and its reply) against the bundled game server over loopback TCP.
#include <cerrno>
#include <string>
#include <vector>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "BackgroundLayer.h"
#include "GameData/StringConfig.h"
#include "LoginScene/GameServiceListLayer.h"
#include "LoginScene/LoginLayer.h"
#include "LoginScene/LoginNode.h"
#include "LoginScene/check_version_test_node.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "ServiceBaseLib/CFSocketConnectLog.h"
#include "Util/MD5.h"
#include "platform_info.h"
#include "server/testmode/TestGameServer.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"
#include "support/ReplyProbe.h"

namespace {

// The sign-in hands this to platform_info as "sid"; the login request must carry it as "l_k", and
// the captured log must not contain it.
constexpr const char* kTicket = "ticket-7f3a9c2e";
// Login requests are recognised by this action_type together with the kAction frame type; the same
// pair selects the request whose reply a test scripts or silences.
constexpr int kLoginKind = 1;
// Stands in the reply tests for a code that is neither kLoginOk nor kLoginNoRole. The alert text
// is looked up under the code itself, so it has to be an id of the string table too.
constexpr int kRetUnknown = 100030;
// The connect alert's strings (title, text before the error number).
constexpr int kNetworkTitle = 200005;
// The shown text is this string with the error number appended directly, for example the string
// followed by the digits of EINVAL when the host is too long.
constexpr int kConnectFailedText = 200006;

// Title and text are compared together, so a whole alert queue can be checked in one EXPECT_EQ
// against a list of pairs, including its order and length.
struct AlertText {
    std::string title;
    std::string text;
    bool operator==(const AlertText& other) const { return title == other.title && text == other.text; }
};

// Lets a failed comparison print readable alerts. It has to sit in the same namespace as
// AlertText, because the test library finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const AlertText& alert) {
    return out << "(" << alert.title << ", " << alert.text << ")";
}

// The one-button alerts shown or waiting, in queue order.
std::vector<AlertText> alerts() {
    std::vector<AlertText> shown;
    AlertManager* manager = AlertManager::existingInstance();
    // With no manager or no queue yet, the result is an empty list, so a test can count alerts
    // before one has been raised.
    if (manager == nullptr || manager->getQueue() == nullptr) return shown;
    for (lumen::Ref* item : *manager->getQueue()) {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(item);
        // Queue items of another type, or without both labels, are passed over. The size of the
        // result is therefore the number of readable one-button alerts, not the length of the
        // queue.
        if (alert == nullptr || alert->titleLabel() == nullptr || alert->contextLabel() == nullptr) continue;
        shown.push_back({alert->titleLabel()->getString(), alert->contextLabel()->getString()});
    }
    return shown;
}

// Expected wording is read from the string table instead of being copied here, so a changed text
// does not break the tests; a server return code serves as an id as well.
std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

// Fixture for the login tests. The usual order is openLoginScreen, pressLogin, signIn, connected:
// the panel reacts to a sign-in after a press, and the network has to be pumped before the
// connection shows. A test with its own server list writes it before launching, or calls
// loadServiceList again afterwards.
class LoginScreenTest : public GameTest {
protected:
    // Both entries carry the port of server_, so either choice reaches the test server. They
    // differ in id, name and flags, and the name shown on the panel tells which entry was picked.
    void SetUp() override {
        GameTest::SetUp();
        // The test's servers, in the writable folder where a download would put them.
        writeList(R"([{"address": "127.0.0.1", "id": 1, "live": 1, "name": "星火一区", "port": )" + port() +
                  R"(, "status": 2}, {"address": "127.0.0.1", "id": 2, "live": 0, "name": "流光二区", "port": )" +
                  port() + R"(, "status": 3}])");
    }

    std::string port() const { return std::to_string(server_.port()); }
    // The cache is purged after the write so that the next read sees the new contents. The list
    // test depends on this, since it rewrites the same file several times within one launch.
    void writeList(const std::string& json) {
        writeWritable("Json/service_list.json", json);
        engine().files().purgeCache();
    }

    // Returns null once another screen is current, so it doubles as a check that the login screen
    // is showing. The pointer is not owned; hold it in a RefPtr if it must outlast the screen.
    LoginLayer* login() { return dynamic_cast<LoginLayer*>(root()->getCurrLayer()); }
    LoginNode* panel() {
        return login() != nullptr ? dynamic_cast<LoginNode*>(login()->childByTag(LoginLayer::kLoginNodeTag)) : nullptr;
    }
    // The fallback text differs from the empty string, so a missing label cannot pass for a panel
    // that has no server to name.
    std::string panelName() {
        auto* name = dynamic_cast<lumen::Label*>(findMember(panel(), "service_name"));
        return name != nullptr ? name->getString() : "(no name label)";
    }

    // Launches and waits for the update road to end (the gate may be there
    // or not), then closes the update popup with its button.
    void openLoginScreen() {
        launch();
        ASSERT_NE(login(), nullptr);
        // The reference keeps the popup alive after it leaves the screen; the wait below still
        // reads its parent at that point.
        lumen::RefPtr<check_version_test_node> popup = findFirst<check_version_test_node>(login());
        ASSERT_TRUE(popup);
        lumen::Button* close = findButton(popup.get(), "onNextClick");
        ASSERT_NE(close, nullptr);
        ASSERT_TRUE(pumpNetworkUntil([close] { return close->visible(); }, 20));
        ASSERT_TRUE(press(popup.get(), "onNextClick"));
        ASSERT_TRUE(runUntil([&] { return popup->parent() == nullptr; }));
        // Sign-ins opened so far belong to the launch and the popup. Taking the count here lets
        // signInsOpened start from zero for the test's own presses.
        openedSignIns_ = host().callCount("check_account");
    }

    // The login button, pressed where it stands.
    void pressLogin() { ASSERT_TRUE(press(panel(), "onLoginClick")); }
    // The channel's sign-in opened since the popup was closed.
    size_t signInsOpened() { return host().callCount("check_account") - openedSignIns_; }
    // Plays the channel's callback directly, with result 0 and the ticket. It acts at once: when a
    // press came before it, connecting() is already true on return, with no frame run in between.
    static void signIn() {
        platform_info::shared()->login_success(std::string(R"({"result": 0, "sid": ")") + kTicket + "\"}");
    }
    // A non-zero result is the failed case, and it comes without a ticket.
    static void failSignIn() { platform_info::shared()->login_success(R"({"result": 1})"); }
    static bool connecting() { return CFSocketConnectLog::CreateNew()->GetConnecting(); }
    // The connection is reported while the network is pumped, so asking the socket manager right
    // after signIn would be too early. The result is false if the wait ends without a connection.
    bool connected() {
        SocketManager* sockets = SocketManager::getInstance();
        return pumpNetworkUntil([sockets] { return sockets->get_is_connection(); });
    }

    // Requests of other kinds are left out and the order of arrival is kept, so the size of the
    // result is the number of logins sent.
    std::vector<Json::Value> loginsReceived() const {
        std::vector<Json::Value> logins;
        for (const auto& request : server_.requests()) {
            if (request.frameType == gameserver::kAction && request.json["action_type"].asInt() == kLoginKind) {
                logins.push_back(request.json["params"]);
            }
        }
        return logins;
    }
    // Presses, signs in and waits for the login to reach the server.
    void logIn() {
        // Read before the press, since waitForRequest takes an index from zero: with nothing
        // received yet it waits for request 0, and after one login it waits for request 1.
        const size_t before = server_.requests().size();
        pressLogin();
        signIn();
        ASSERT_TRUE(connected());
        ASSERT_TRUE(server_.waitForRequest(before).has_value());
    }

    // Being a member, it exists before SetUp runs, which needs its port for the list. Each test
    // gets a new fixture object, so request indexes start at zero again.
    gameserver::TestGameServer server_;
    size_t openedSignIns_ = 0;
};

// Uses launch() and not openLoginScreen(), because the latter closes the popup that has to be
// found here as the third child.
TEST_F(LoginScreenTest, TheScreenPlaysItsMusicAndLaysTheBackgroundThePanelAndThePopupInOrder) {
    // Saved before the launch so that the screen finds it while it is being built. Without a match
    // the last entry would be shown, so seeing the first one proves that the stored id was used.
    engine().userDefaults().setInteger(LoginLayer::kServiceIdKey, 1);
    launch();
    ASSERT_NE(login(), nullptr);
    const std::vector<std::string> audio = engine().audio().calls();
    ASSERT_GE(audio.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(audio.begin(), audio.begin() + 3),
              (std::vector<std::string>{"stop", "volume 0.5", "loop login_bg_sound.mp3"}));

    const auto& children = login()->children();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_NE(dynamic_cast<BackgroundLayer*>(children[0]), nullptr);
    EXPECT_EQ(children[1], panel());
    auto* popup = dynamic_cast<check_version_test_node*>(children[2]);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(CFSocketConnectLog::CreateNew()->GetNotifier(), popup);

    ASSERT_NE(panel(), nullptr);
    // The panel stands at x 160 and y 0.3 * 480 = 144.
    EXPECT_EQ(panel()->position(), lumen::Point(160, 0.3f * 480));
    EXPECT_EQ(panelName(), "星火一区");
    ASSERT_NE(panel()->get_address_object(), nullptr);
    EXPECT_EQ(panel()->get_address_object()->get_service_id(), 1);
}

TEST_F(LoginScreenTest, ThePanelHidesTheAccountAndPasswordBoxesItPutsInPlaceOfTheirButtons) {
    // Stored before the launch, because the boxes take their texts from these keys when the panel
    // is created, even though the player does not see them.
    engine().userDefaults().setString(LoginNode::kAccountKey, "old-account");
    engine().userDefaults().setString(LoginNode::kPasswordKey, "old-password");
    launch();
    ASSERT_NE(panel(), nullptr);
    struct Box {
        lumen::EditBox* box;
        const char* button;
        const char* text;
        bool password;
    };
    for (const Box& b : {Box{panel()->accountBox(), "accountBtn", "old-account", false},
                         Box{panel()->passwordBox(), "pwdBtn", "old-password", true}}) {
        SCOPED_TRACE(b.button);
        lumen::Node* button = findMember(panel(), b.button);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(b.box, nullptr);
        EXPECT_EQ(b.box->parent(), button->parent());
        EXPECT_EQ(b.box->position(), button->position());
        EXPECT_EQ(b.box->contentSize(), button->contentSize());
        ASSERT_NE(b.box->background(), nullptr);
        EXPECT_EQ(b.box->background()->imageName(), LoginNode::kBoxFrame);
        EXPECT_EQ(b.box->text(), b.text);
        EXPECT_EQ(b.box->password(), b.password);
        EXPECT_FALSE(b.box->visible());
        EXPECT_FALSE(button->visible());
    }
    EXPECT_FALSE(findMember(panel(), "_sprite_label_account")->visible());
    EXPECT_FALSE(findMember(panel(), "_sprite_label_pwd")->visible());
    // What the player sees of the panel: the server's name, the select
    // button and the login button.
    std::vector<std::string> shown;
    // Buttons are taken in child order and named by their first handler, so the expected list
    // fixes both which buttons are visible and that select comes before login. A visible button
    // without a handler makes at(0) throw and the test fail.
    for (lumen::Node* child : panel()->children()) {
        auto* button = dynamic_cast<lumen::Button*>(child);
        if (button != nullptr && button->visible()) shown.push_back(button->handlerNames().at(0));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"onSelectServiceClick", "onLoginClick"}));
    EXPECT_TRUE(findMember(panel(), "service_name")->visible());
}

TEST_F(LoginScreenTest, TheListHoldsTheObjectsOfTheFileAndAnIdFindsItsFirstEntryOrElseTheLast) {
    launch();
    ASSERT_NE(login(), nullptr);
    struct Lookup {
        int id;
        int index;  // in the list; -1 for none
    };
    struct Case {
        const char* name;
        const char* file;
        std::vector<int> ids;
        std::vector<Lookup> lookups;
    };
    // With ids 1, 2, 3 a lookup of 99 or 0 matches nothing and gives index 2, the last entry. With
    // 5, 0, 5 the id 0 is an ordinary match at index 1, and 5 gives index 0, not the repeat at 2.
    const Case cases[] = {
        {"three servers",
         R"([{"id": 1, "name": "星火一区"}, {"id": 2, "name": "流光二区"}, {"id": 3, "name": "天启三区"}])",
         {1, 2, 3},
         {{2, 1}, {1, 0}, {99, 2}, {0, 2}}},
        {"an id 0 and a repeated id",
         R"([{"id": 5}, {"id": 0}, {"id": 5, "name": "again"}])",
         {5, 0, 5},
         {{0, 1}, {5, 0}, {7, 2}}},
        {"elements that are no objects", R"([1, "2", [{"id": 3}], null, {"id": 4}, true])", {4}, {{4, 0}, {1, 0}}},
        {"an empty array", "[]", {}, {{0, -1}, {1, -1}}},
        {"an object", R"({"id": 1})", {}, {{1, -1}}},
        {"not JSON", R"([{"id": 1}, )", {}, {{1, -1}}},
        {"an empty file", "", {}, {{0, -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeList(c.file);
        login()->loadServiceList();
        lumen::Array* list = login()->getServiceList();
        // Unreadable or empty contents must still leave a list object, just one without entries; a
        // lookup in it then gives null, as there is no last entry to fall back on.
        ASSERT_NE(list, nullptr);
        std::vector<int> ids;
        for (lumen::Ref* item : *list) ids.push_back(static_cast<service_address_object*>(item)->get_service_id());
        EXPECT_EQ(ids, c.ids);
        for (const Lookup& lookup : c.lookups) {
            SCOPED_TRACE(lookup.id);
            service_address_object* found = login()->checkServiceForId(lookup.id);
            // Compares the objects and not their ids: with a repeated id, the first and the last
            // entry could not be told apart by id.
            EXPECT_EQ(found, lookup.index < 0 ? nullptr : list->at(static_cast<size_t>(lookup.index)));
        }
    }
}

TEST_F(LoginScreenTest, AChoiceIsStoredAtOnceAndShownOnThePanel) {
    launch();
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panelName(), "流光二区");  // the saved 0 matches nothing: the last entry
    struct Case {
        int chosen;
        const char* shown;
        int entry;
    };
    // What is stored is the id that was posted, not the id of the entry found for it. Choosing 99
    // shows the last entry, whose id is 2, yet 99 is what a reload reads back.
    for (const Case& c : {Case{1, "星火一区", 1}, Case{99, "流光二区", 2}, Case{2, "流光二区", 2}}) {
        SCOPED_TRACE(c.chosen);
        engine().notifications().post(SELECT_SERVICE_ID, lumen::Integer::create(c.chosen));
        EXPECT_EQ(panelName(), c.shown);
        ASSERT_NE(panel()->get_address_object(), nullptr);
        EXPECT_EQ(panel()->get_address_object()->get_service_id(), c.entry);
        // Flushed: a restart reads it.
        engine().userDefaults().reload();
        EXPECT_EQ(engine().userDefaults().getInteger(LoginLayer::kServiceIdKey), c.chosen);
    }
}

TEST_F(LoginScreenTest, TheSelectButtonOpensTheListWhoseRowBecomesTheChosenServer) {
    openLoginScreen();
    // Created before the press so that it catches both posts and their order.
    lumen::RefPtr<NotificationRecorder> posts = NotificationRecorder::create({ON_SELECT_CLICK, SELECT_SERVICE_ID});
    ASSERT_TRUE(press(panel(), "onSelectServiceClick"));
    auto* popup = findFirst<GameServiceListLayer>(login());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->get_table_list(), login()->getServiceList());
    // The popup leaves its parent when its closing ends; this reference keeps the object valid for
    // the wait on parent() further down.
    lumen::RefPtr<GameServiceListLayer> keep = popup;
    finishTimelines(popup);  // "open" shows the rows
    lumen::Node* first = cellRow(popup->tableView(), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(press(first, "onSelectClick"));
    EXPECT_EQ(posts->names(), (std::vector<std::string>{ON_SELECT_CLICK, SELECT_SERVICE_ID}));
    EXPECT_EQ(panelName(), "星火一区");
    engine().userDefaults().reload();
    EXPECT_EQ(engine().userDefaults().getInteger(LoginLayer::kServiceIdKey), 1);
    ASSERT_TRUE(runUntil([&] { return keep->parent() == nullptr; }));  // "close" played
    pressLogin();                                                      // the panel takes touches again
    EXPECT_EQ(signInsOpened(), 1u);
}

TEST_F(LoginScreenTest, WithoutAServerThePanelShowsNoNameAndTheLoginPressOnlyAlerts) {
    // A number and a string are not objects, so the loaded list is empty and no entry can serve as
    // the last one.
    writeList(R"([7, "星火一区"])");
    openLoginScreen();
    EXPECT_EQ(panelName(), "");
    EXPECT_EQ(panel()->get_address_object(), nullptr);
    pressLogin();
    signIn();  // a sign-in the player made elsewhere changes nothing here
    EXPECT_EQ(alerts(), (std::vector<AlertText>{{"提示", text(LoginNode::kNoServerText)}}));
    EXPECT_FALSE(text(LoginNode::kNoServerText).empty());
    EXPECT_EQ(signInsOpened(), 0u);
    EXPECT_FALSE(connecting());
}

TEST_F(LoginScreenTest, TheUpdatePopupsSignInOnlySetsTheSignedInFlag) {
    openLoginScreen();
    signIn();
    EXPECT_TRUE(platform_info::shared()->get_is_login());
    EXPECT_FALSE(connecting());
    // Frames are run before looking at the sockets, so that a connect wrongly set going by the
    // sign-in would have time to show.
    stepFrames(30);
    EXPECT_FALSE(SocketManager::getInstance()->get_is_connection());
    EXPECT_EQ(server_.openConnections(), 0u);
}

TEST_F(LoginScreenTest, EveryPressOpensTheSignInWhoseSuccessConnectsAndSendsTheLoginWithoutLoggingTheTicket) {
    // An unanswered login keeps the login screen in place, so the checks below see the request
    // alone and not what a reply would lead to.
    server_.scriptNoReply(gameserver::kAction, kLoginKind);
    openLoginScreen();
    pressLogin();
    EXPECT_EQ(signInsOpened(), 1u);
    EXPECT_FALSE(connecting());  // not before the channel says so
    signIn();
    EXPECT_TRUE(connecting());
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server_.waitForRequest(0).has_value());
    EXPECT_FALSE(connecting());
    Json::Value sent;
    sent["account_name"] = LoginNode::kAccountName;
    sent["pwd"] = MD5::hex("");
    sent["type"] = 2;
    sent["l_k"] = kTicket;
    EXPECT_EQ(loginsReceived(), (std::vector<Json::Value>{sent}));
    // The expected request was built with MD5::hex itself, so a wrong digest could hide there; the
    // literal checks the helper independently.
    EXPECT_EQ(sent["pwd"].asString(), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_TRUE(log_.contains("LOGIN REQUEST result:1"));
    EXPECT_TRUE(log_.contains("LOGIN REQUEST type:2, ticket:"));
    // Looks through the whole captured log, so the ticket is also caught if a line other than the
    // login one prints it.
    for (const lumen::LogRecord& record : log_.records()) {
        EXPECT_EQ(record.text.find(kTicket), std::string::npos) << record.text;
    }
}

TEST_F(LoginScreenTest, APressWhileTheConnectIsUnderWayShowsTheConnectingAlert) {
    server_.scriptNoReply(gameserver::kAction, kLoginKind);
    openLoginScreen();
    pressLogin();
    signIn();
    // The case needs this state: the connect has been ordered, but the network has not been pumped
    // since. Pumping before the second press would let the connection complete, and the alert
    // would not be due.
    ASSERT_TRUE(connecting());
    pressLogin();
    EXPECT_EQ(signInsOpened(), 2u);  // signed in already, the press goes through the channel again
    signIn();                        // before the socket service reports the connection
    EXPECT_EQ(alerts(), (std::vector<AlertText>{{LoginNode::kConnectingText, LoginNode::kConnectingText}}));
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server_.waitForRequest(0).has_value());
    EXPECT_TRUE(server_.waitForConnections(1));
    // Sign-in succeeded twice, but the second success led to the alert and not to another login.
    EXPECT_EQ(loginsReceived().size(), 1u);
}

TEST_F(LoginScreenTest, AFailedSignInStopsThePanelListeningUntilTheNextPress) {
    server_.scriptNoReply(gameserver::kAction, kLoginKind);
    openLoginScreen();
    pressLogin();
    failSignIn();
    EXPECT_EQ(signInsOpened(), 2u);  // the press, and the channel opening again by itself
    lumen::NotificationCenter& center = engine().notifications();
    // Asked of the notification center directly, because a panel that has stopped listening shows
    // no visible sign of it. The press further down has to register it again for the connect to
    // start.
    EXPECT_FALSE(center.isObserving(panel(), PLATFORM_INFO_PLATFORM_LOGIN_OK));
    EXPECT_FALSE(center.isObserving(panel(), PLATFORM_INFO_PLATFORM_LOGIN_FAIELD));
    signIn();  // the reopened sign-in succeeds while nobody listens
    EXPECT_FALSE(connecting());
    pressLogin();
    signIn();
    EXPECT_TRUE(connecting());
    ASSERT_TRUE(connected());
    ASSERT_TRUE(server_.waitForRequest(0).has_value());
    EXPECT_EQ(loginsReceived().size(), 1u);
}

TEST_F(LoginScreenTest, AConnectionStatusOfZeroSendsNothingAndEveryOtherSendsOneLogin) {
    server_.scriptNoReply(gameserver::kAction, kLoginKind);
    openLoginScreen();
    logIn();
    lumen::NotificationCenter& center = engine().notifications();
    // The login from logIn is request 0. Status 0 adds nothing, 1 adds request 1 and 7 adds
    // request 2, giving 1 + 0 + 1 + 1 = 3. A login sent for status 0 would arrive ahead of the
    // others and raise the count.
    center.post(SERVICE_CONNECTION_STATUS, lumen::Integer::create(0));
    center.post(SERVICE_CONNECTION_STATUS, lumen::Integer::create(1));
    ASSERT_TRUE(server_.waitForRequest(1).has_value());
    center.post(SERVICE_CONNECTION_STATUS, lumen::Integer::create(7));
    ASSERT_TRUE(server_.waitForRequest(2).has_value());
    // The server has what was sent before the last one: three logins, nothing else.
    EXPECT_EQ(server_.requests().size(), 3u);
    EXPECT_EQ(loginsReceived().size(), 3u);
}

TEST_F(LoginScreenTest, AHostTooLongForTheConnectOrderFailsAsAConnectAndThePressWorksAgain) {
    writeList(R"([{"address": "a-very-long-host-name.example", "id": 1, "name": "远方", "port": )" + port() + "}]");
    openLoginScreen();
    const AlertText failed{text(kNetworkTitle), text(kConnectFailedText) + std::to_string(EINVAL)};
    // The alerts are not dismissed, so the queue holds one after the first attempt and two after
    // the second. The second attempt proves that the failure ended the connecting state; otherwise
    // its sign-in would raise the connecting alert.
    for (size_t attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        pressLogin();
        signIn();
        EXPECT_TRUE(connecting());
        ASSERT_TRUE(pumpNetworkUntil([&] { return alerts().size() == attempt; }));
        EXPECT_EQ(alerts().back(), failed);  // not the connecting alert
        EXPECT_FALSE(connecting());
    }
    EXPECT_FALSE(SocketManager::getInstance()->get_is_connection());
    EXPECT_EQ(server_.openConnections(), 0u);
}

// The login reply, by its code, with the connection it leaves.
struct LoginReplyCase {
    const char* name;
    // Also the id of the alert's text when the reply is an error.
    int ret;
    const char* next;  // the current screen once the reply was handled
    bool kept;         // the connection
};

// What follows the login reply at once: the current screen and the alerts,
// read by a handler registered after the login screen's, so in the same
// dispatch (the screen that follows may move on as soon as its own
// requests are answered).
class ScreenAtLoginReply : public lumen::Ref {
public:
    // Both arguments are unused; they are there because the registration expects this signature.
    // One entry is added to each vector per reply, so comparing with one-element vectors also
    // shows that the reply was heard once.
    void heard(lumen::Ref*, lumen::Ref*) {
        screens.push_back(MainScene::shareScene()->getCurrLayer()->kindName());
        alertsShown.push_back(alerts().size());
    }
    std::vector<std::string> screens;
    std::vector<size_t> alertsShown;
};

class LoginReplyTest : public LoginScreenTest, public testing::WithParamInterface<LoginReplyCase> {
protected:
    // True when a request sent now still gets its reply.
    bool stillConnected() {
        // The probe waits with a limit of its own, so a closed connection gives false instead of
        // holding up the test. It listens before the query is sent, so the reply cannot slip past
        // it.
        lumen::RefPtr<ReplyProbe> probe =
            ReplyProbe::create([this](const std::function<bool()>& done) { return pumpNetworkUntil(done, 2); });
        probe->listen(QueryActionManage::shareManager(), KIND_KEY(QUERY_ROLE_INFO));
        QueryActionManage::shareManager()->query_send_logic_role_info();
        return probe->waitFor(1).has_value();
    }
};

TEST_P(LoginReplyTest, TheReplyLeadsOnOrShowsItsErrorAndClosesTheConnection) {
    const LoginReplyCase& c = GetParam();
    Json::Value reply;
    reply["ret"] = c.ret;
    server_.scriptReply(gameserver::kAction, kLoginKind, reply);
    openLoginScreen();
    // The references to screen and panel outlive the change of screen, so the later isObserving
    // questions concern these very objects and not a reused address.
    lumen::RefPtr<LoginLayer> screen = login();
    lumen::RefPtr<LoginNode> loginPanel = panel();
    lumen::RefPtr<ScreenAtLoginReply> ear = lumen::make<ScreenAtLoginReply>();
    // Has to stand between openLoginScreen and logIn: registered earlier, it would run ahead of
    // the screen's handler and record the old screen; registered later, it could miss the reply.
    ActionManage::shareManager()->register_target_action_login(ear.get(),
                                                               sinvocation_selector(ScreenAtLoginReply::heard));
    logIn();
    ASSERT_TRUE(pumpNetworkUntil([&] { return !ear->screens.empty(); }));
    EXPECT_EQ(ear->screens, std::vector<std::string>{c.next});
    // Cases that keep the connection end inside this branch; what follows it applies to the error
    // reply.
    if (c.kept) {
        EXPECT_EQ(ear->alertsShown, std::vector<size_t>{0});
        EXPECT_TRUE(stillConnected());
        // The login screen left the stage with everything it listened to.
        lumen::NotificationCenter& center = engine().notifications();
        EXPECT_FALSE(center.isObserving(screen.get(), SELECT_SERVICE_ID));
        EXPECT_FALSE(center.isObserving(screen.get(), ON_SELECT_CLICK));
        EXPECT_FALSE(center.isObserving(loginPanel.get(), SERVICE_CONNECTION_STATUS));
        return;
    }
    EXPECT_EQ(alerts(), (std::vector<AlertText>{{"提示", text(c.ret)}}));
    // The server has to see the first connection closed before the retry, so that the second one
    // counted below is a new connection and not the old one still in use.
    EXPECT_TRUE(server_.waitForClosed(1));
    // The screen stays, and the next press connects again.
    EXPECT_EQ(root()->getCurrLayer(), screen.get());
    pressLogin();
    signIn();
    EXPECT_TRUE(server_.waitForConnections(2));
    // Two logins in total: the one that was refused and the one from this retry.
    EXPECT_TRUE(pumpNetworkUntil([&] { return loginsReceived().size() == 2; }));
}

// The two codes the screen knows lead to a new screen with the connection kept, and the third
// takes the error path. The case names become part of the test names, so they must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Codes, LoginReplyTest,
                         testing::Values(LoginReplyCase{"Loading", LoginLayer::kLoginOk, "LoadingNetMsgLayer", true},
                                         LoginReplyCase{"RoleCreation", LoginLayer::kLoginNoRole, "CreateArchivesLayer",
                                                        true},
                                         LoginReplyCase{"Error", kRetUnknown, "LoginLayer", false}),
                         [](const testing::TestParamInfo<LoginReplyCase>& info) { return info.param.name; });
