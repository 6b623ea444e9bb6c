/*
 * Exercises the alert queue through a launched game: the order in which alerts appear, what a
 * press tells the delegate, and what happens when a delegate or a layout is gone. The fixture
 * builds alerts by text and looks in two places, the manager's queue and the root's children. An
 * alert stays in the queue while it is on the screen, so the two views overlap. After show() a
 * test has to advance the clock before it looks at the screen, because the manager brings alerts
 * up as time passes. pressShown() closes the current alert and advances again, which lets a test
 * walk through the queue press by press.
 */
#include <string>
#include <vector>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "Alert/AlertOneMenuNode.h"
#include "Alert/AlertTwoButtonNode.h"
#include "ControllScene/GuideTags.h"
#include "MainScene.h"
#include "support/GameTest.h"

namespace {

// Records the index of each press, then passes the call on to AlertDelegate so that the base
// handling still runs. Deriving from lumen::Ref lets a test hold it in a RefPtr and decide when it
// dies.
class Listener : public lumen::Ref, public AlertDelegate {
public:
    void alertNodeClickedButton(AlertNode* alert, int index) override {
        presses.push_back(index);
        AlertDelegate::alertNodeClickedButton(alert, index);
    }
    std::vector<int> presses;
};

}  // namespace

class AlertManagerTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        manager_ = AlertManager::getInstance();
    }
    AlertOneButtonNode* alert(const std::string& text) {
        AlertOneButtonNode* a = AlertOneButtonNode::alertMessage("", text, "");
        // The reference in kept_ keeps the returned raw pointer valid after the alert has left
        // both the screen and the queue.
        kept_.emplace_back(a);
        return a;
    }
    // The texts of the alerts on the screen (at most one is expected).
    std::vector<std::string> onScreen() {
        std::vector<std::string> out;
        for (lumen::Node* child : root()->children()) {
            auto* a = dynamic_cast<AlertOneButtonNode*>(child);
            if (a == nullptr) continue;
            // pressShown() finds the alert by this tag, so an alert carrying another tag could be
            // listed here but not pressed.
            EXPECT_EQ(a->tag(), kOpenAlertTag);
            EXPECT_EQ(a->z(), 9999);
            out.push_back(a->contextLabel()->getString());
        }
        return out;
    }
    // Lists the queue from front to back. The static_cast holds because the tests here queue
    // nothing but AlertOneButtonNode.
    std::vector<std::string> queue() {
        std::vector<std::string> out;
        for (lumen::Ref* item : *manager_->getQueue()) {
            out.push_back(static_cast<AlertOneButtonNode*>(item)->contextLabel()->getString());
        }
        return out;
    }
    // Presses the alert on the screen and lets the next check run.
    std::string pressShown() {
        // The text is read before the press, since the alert is gone from the root afterwards.
        auto shown = onScreen();
        EXPECT_EQ(shown.size(), 1u);
        // EXPECT_EQ does not stop the function, so this return keeps shown[0] from reading an
        // empty vector.
        if (shown.empty()) return "";
        auto* top = dynamic_cast<AlertOneButtonNode*>(root()->childByTag(kOpenAlertTag));
        EXPECT_TRUE(press(top, "on_one_button_click"));
        advance(0.1);
        return shown[0];
    }
    AlertManager* manager_ = nullptr;
    std::vector<lumen::RefPtr<AlertOneButtonNode>> kept_;
};

TEST_F(AlertManagerTest, OneAlertAtATimeInTheOrderTheQueueImplies) {
    alert("A")->show();
    alert("B")->show();
    alert("C")->show();
    advance(0.1);
    EXPECT_EQ(onScreen(), std::vector<std::string>{"A"});
    alert("D")->show();  // in front of the alert before the last
    // The back of the queue is shown first. With C, B, A queued, D goes in at index 1, just before
    // B, so reading from the back gives A, B, D, C.
    EXPECT_EQ(queue(), (std::vector<std::string>{"C", "D", "B", "A"}));
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(pressShown());
        EXPECT_LE(onScreen().size(), 1u);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "D", "C"}));
    EXPECT_TRUE(queue().empty());
}

TEST_F(AlertManagerTest, TheFirstThreeShowInTheirOrder) {
    for (const char* text : {"A", "B", "C"}) {
        alert(text)->show();
        advance(0.1);  // each queued after the one before is on the screen
    }
    std::vector<std::string> order;
    for (int i = 0; i < 3; ++i) order.push_back(pressShown());
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(AlertManagerTest, DefaultsAndRepeatedQueueing) {
    AlertOneButtonNode* a = alert("text");
    EXPECT_EQ(a->titleLabel()->getString(), "提示");
    EXPECT_EQ(a->button()->title(), "确定");
    a->show();
    a->show();
    // Showing an alert that is already queued must not add it a second time.
    EXPECT_EQ(manager_->getQueue()->count(), 1u);
    EXPECT_EQ(AlertOneButtonNode::alertMessage("标题", "t", "好")->titleLabel()->getString(), "标题");
    lumen::RefPtr<AlertTwoButtonNode> two = AlertTwoButtonNode::alertMessage("", "t", "", "");
    auto* second = dynamic_cast<lumen::Button*>(findMember(two.get(), "two_btn"));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->title(), "取消");
    EXPECT_EQ(dynamic_cast<lumen::Label*>(findMember(two.get(), "title_ttf"))->getString(), "提示");
    lumen::RefPtr<AlertOneMenuNode> menu = AlertOneMenuNode::alertMessage("", "m", "");
    EXPECT_EQ(dynamic_cast<lumen::Label*>(findMember(menu.get(), "context_ttf"))->getString(), "m");
}

TEST_F(AlertManagerTest, PressingTellsTheDelegateAndShowsTheNextAlert) {
    lumen::RefPtr<Listener> listener = lumen::make<Listener>();
    AlertOneButtonNode* first = alert("first");
    first->setDelegate(listener.get());
    first->show();
    alert("waiting")->show();
    advance(0.1);
    EXPECT_EQ(onScreen(), std::vector<std::string>{"first"});
    EXPECT_EQ(pressShown(), "first");
    // The single button reports index 0, and one press reaches the delegate once.
    EXPECT_EQ(listener->presses, std::vector<int>{0});
    EXPECT_EQ(onScreen(), std::vector<std::string>{"waiting"});
    EXPECT_EQ(host().exitRequests(), 0);  // an ordinary alert only closes
}

TEST_F(AlertManagerTest, TheRootEndsTheGameForTheOnScreenAlertsFirstButton) {
    AlertOneButtonNode* lost = alert("connection lost");
    // The root as delegate is what makes the difference: the same press with a Listener as
    // delegate leaves the exit count at 0.
    lost->setDelegate(root());
    lost->show();
    advance(0.1);
    pressShown();
    EXPECT_EQ(host().exitRequests(), 1);
}

TEST_F(AlertManagerTest, ADelegateThatWentAwayIsForgotten) {
    AlertOneButtonNode* a = alert("orphan");
    {
        // The inner scope drops the test's own reference while the alert is still queued with this
        // delegate.
        lumen::RefPtr<Listener> gone = lumen::make<Listener>();
        a->setDelegate(gone.get());
        a->show();
    }
    engine().drainPool();  // the listener is freed
    advance(0.1);
    EXPECT_EQ(a->getDelegate(), nullptr);
    EXPECT_EQ(pressShown(), "orphan");
}

TEST_F(AlertManagerTest, AnAlertWithoutItsLayoutIsDroppedAndTheQueueGoesOn) {
    alert("fine")->show();
    // Cleared only after "fine" has been built, so that alert keeps its layout and just the next
    // one fails to load.
    engine().files().setSearchPaths({});  // the alert layouts can no longer be found
    lumen::RefPtr<AlertOneButtonNode> broken = AlertOneButtonNode::alertMessage("", "broken", "");
    ASSERT_NE(broken.get(), nullptr);
    EXPECT_FALSE(broken->isUsable());
    broken->show();  // goes in front: "fine" is shown first
    advance(0.1);
    // The advance inside pressShown() is also what lets the manager reach the broken alert and
    // drop it, so the log and the empty queue are checked after it.
    EXPECT_EQ(pressShown(), "fine");
    EXPECT_TRUE(log_.contains("dropped from the queue"));
    EXPECT_EQ(manager_->getQueue()->count(), 0u);
}
