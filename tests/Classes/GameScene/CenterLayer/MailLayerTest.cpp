// The mail page and the opened mail over loopback with scripted mail
// replies, opened on the in-game root as the home page opens it: the list
// it asks for on entering and on each tab, the table hidden until its
// timeline has played, how a row shows its mail (kind names for rob and
// system mails, the local send time), the view the row opens, deleting the
// open mail, the answer button, and the way back to the friends page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "ControllScene/GuideTags.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/MailCell.h"
#include "GameScene/CenterLayer/MailLayer.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "GameScene/CenterLayer/MailViewInfoLayer.h"
#include "MainScene.h"
#include "PoCpp/mail_list_request_pObject.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Label.h"
#include "engine/ui/TableView.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;
using gameserver::kQuery;

constexpr int kListQuery = 25;
constexpr int kInfoQuery = 26;
constexpr int kDeleteAction = 31;
constexpr int kViewZ = 999;

// One mail of a list reply: id, kind, title, send time.
struct Mail {
    int id;
    int kind;
    const char* title;
    int64_t sent;
};

Json::Value listReply(const std::vector<Mail>& mails) {
    Json::Value reply;
    reply["ret"] = 0;
    reply["mail_list"] = Json::Value(Json::arrayValue);
    for (const Mail& m : mails) {
        Json::Value mail;
        mail["i"] = m.id;
        mail["mtp"] = m.kind;
        mail["t"] = m.title;
        mail["s_d"] = static_cast<Json::Int64>(m.sent);
        reply["mail_list"].append(mail);
    }
    reply["pg"] = 1;
    reply["tpg"] = 1;
    return reply;
}

Json::Value infoReply(int id, int kind, int senderId, const char* sender, const char* content) {
    Json::Value mail;
    mail["i"] = id;
    mail["mtp"] = kind;
    mail["si"] = senderId;
    mail["sn"] = sender;
    mail["ct"] = content;
    Json::Value reply;
    reply["ret"] = 0;
    reply["mail_info"] = mail;
    return reply;
}

std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

class MailLayerTest : public ScriptedScreenTest {
protected:
    // The mail page swapped in with these mails answered, its swap ended;
    // its timeline played unless `played` is false.
    MailLayer* open(const std::vector<Mail>& mails, bool played = true) {
        script(kQuery, kListQuery, listReply(mails));
        page_ = MailLayer::createCCBNodeAndAnmitionmanage("MailLayer", "MailLayer");
        EXPECT_NE(page_, nullptr);
        if (page_ == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page_, GameLayer::kPageZ);
        advance(GameLayer::kSwapSeconds);
        EXPECT_TRUE(settle());
        if (played) finishTimelines(page_);
        return page_;
    }
    // The row of cell `index`, scrolled into full view.
    MailCell* rowAt(size_t index) {
        lumen::TableView* table = page_->tableView();
        if (index >= table->cellCount()) return nullptr;
        scrollTo(table, table->clampOffset(lumen::Point(0, -table->cellOrigin(index).y)));
        return dynamic_cast<MailCell*>(cellRow(table, index));
    }
    // The mail ids of the rows from cell 0 up (each read as it is scrolled
    // into view: the table reuses its cells).
    std::vector<int> rowIds() {
        std::vector<int> ids;
        for (size_t i = 0; i < page_->tableView()->cellCount(); ++i) {
            MailCell* row = rowAt(i);
            ids.push_back(row != nullptr && row->get_mail_object() != nullptr ? row->get_mail_object()->get_id() : -1);
        }
        return ids;
    }
    static MailViewInfoLayer* openView() {
        MailViewInfoLayer* view = nullptr;
        for (lumen::Node* child : GameLayer::shareScene()->children())
            if (auto* hit = dynamic_cast<MailViewInfoLayer*>(child)) view = hit;
        return view;
    }
    // Presses the view button of the row of that cell, the mail's info
    // answered with `info`; the view opened.
    MailViewInfoLayer* view(size_t cell, const Json::Value& info) {
        script(kQuery, kInfoQuery, info);
        MailCell* row = rowAt(cell);
        EXPECT_NE(row, nullptr);
        if (row == nullptr) return nullptr;
        EXPECT_TRUE(press(row, "on_view_click"));
        EXPECT_TRUE(settle());
        return openView();
    }

    // Runs frames until the alert is on the screen, then presses its button.
    void dismissAlert() {
        lumen::Node* alert = nullptr;
        ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
        ASSERT_TRUE(press(alert, "on_one_button_click"));
    }

    MailLayer* page_ = nullptr;
};

TEST_F(MailLayerTest, EnteringAsksTheFirstPageOfAllMailsAndShowsTheTableOnceItsTimelineHasPlayed) {
    script(kQuery, kListQuery, listReply({{5, 2, "Hi", kStartEpoch}, {6, 2, "Yo", kStartEpoch}}));
    page_ = MailLayer::createCCBNodeAndAnmitionmanage("MailLayer", "MailLayer");
    ASSERT_NE(page_, nullptr);
    lumen::TableView* table = page_->tableView();
    ASSERT_NE(table, nullptr);
    GameLayer::shareScene()->replayerLayer(page_, GameLayer::kPageZ);
    EXPECT_FALSE(table->visible());
    // Part of the way through its timeline the table still waits.
    const std::string timeline = page_->getAnimationManager()->running();
    ASSERT_FALSE(timeline.empty());
    stepFrames(6);
    EXPECT_EQ(page_->getAnimationManager()->running(), timeline);
    EXPECT_FALSE(table->visible());
    finishTimelines(page_);
    EXPECT_TRUE(table->visible());

    ASSERT_TRUE(settle());
    EXPECT_EQ(paramsOf(kQuery, kListQuery), (std::vector<Json::Value>{json(R"({"id": 1, "id2": 0})")}));
    EXPECT_EQ(page_->numberOfCells(table), 2u);
    EXPECT_EQ(page_->cellSize(table), lumen::Size(296.5f, 71));
    lumen::Node* place = findMember(page_, "table_node");
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(table->toWorld(lumen::Point()), place->toWorld(lumen::Point()));
    EXPECT_EQ(rowIds(), (std::vector<int>{5, 6}));
}

TEST_F(MailLayerTest, EveryTabAsksTheFirstPageOfItsKind) {
    MailLayer* page = open({});
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* handler;
        int kind;
    };
    const Case cases[] = {{"on_mail_rob_click", 1},
                          {"on_mail_system_click", 3},
                          {"on_mail_friends_click", 2},
                          {"on_mail_all_click", 0},
                          {"on_mail_system_click", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handler);
        page->set_curr_page(4);  // wherever the page stood, a tab starts at page 1
        ASSERT_TRUE(press(page, c.handler));
        ASSERT_TRUE(settle());
        const std::vector<Json::Value> asked = paramsOf(kQuery, kListQuery);
        ASSERT_FALSE(asked.empty());
        Json::Value expected;
        expected["id"] = 1;
        expected["id2"] = c.kind;
        EXPECT_EQ(asked.back(), expected);
        EXPECT_EQ(page->get_curr_page(), 1);
    }
    EXPECT_EQ(paramsOf(kQuery, kListQuery).size(), 6u);
}

TEST_F(MailLayerTest, ARowShowsItsTitleOrKindNameTheLocalSendTimeAndItsKind) {
    struct Case {
        Mail mail;
        std::string title;
        std::string time;  // in the fixed zone, UTC+8
        std::string kind;
    };
    const Case cases[] = {
        {{1, 0, "all", kStartEpoch}, "all", "2026-03-01 12:00:00", text(200001)},
        {{2, 1, "robbed", kStartEpoch + 3661}, text(200002), "2026-03-01 13:01:01", text(200002)},
        {{3, 2, "from Lin", kStartEpoch - 12 * 3600 - 1}, "from Lin", "2026-02-28 23:59:59", text(200003)},
        {{4, 3, "notice", kStartEpoch + 12 * 3600}, text(200004), "2026-03-02 00:00:00", text(200004)},
        // A kind with no name keeps the layout's kind text.
        {{5, 9, "odd", kStartEpoch}, "odd", "2026-03-01 12:00:00", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mail.title);
        // A page of its own: the row is a new one, with the layout's texts.
        ASSERT_NE(open({c.mail}), nullptr);
        MailCell* row = rowAt(0);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(textOf(row, "title_ttf"), c.title);
        EXPECT_EQ(textOf(row, "time_ttf"), c.time);
        EXPECT_EQ(textOf(row, "type_ttf"), c.kind);
    }
}

TEST_F(MailLayerTest, TheViewShowsTheSenderOrTheKindNameAndTheText) {
    struct Case {
        int kind;
        const char* sender;
        std::string shown;
    };
    const Case cases[] = {
        {3, "server", text(200004)},
        {1, "Wu", text(200002)},
        {2, "Lin", "Lin"},
        {0, "Ann", "Ann"},
    };
    ASSERT_NE(open({{6, 2, "Hi", kStartEpoch}}), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sender);
        MailViewInfoLayer* opened = view(0, infoReply(6, c.kind, 31, c.sender, "See you at noon"));
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(opened->z(), kViewZ);
        EXPECT_EQ(opened->get_mail_id(), 6);
        EXPECT_EQ(paramsOf(kQuery, kInfoQuery).back(), json(R"({"id": 6})"));
        EXPECT_EQ(textOf(opened, "name_ttf"), c.shown);
        EXPECT_EQ(textOf(opened, "context_ttf"), "See you at noon");
        ASSERT_TRUE(press(opened, "on_close_click"));
        EXPECT_EQ(openView(), nullptr);
    }
}

TEST_F(MailLayerTest, DeletingTheOpenMailClosesTheViewAndDropsItsRow) {
    ASSERT_NE(open({{5, 2, "a", kStartEpoch}, {6, 2, "b", kStartEpoch}, {7, 2, "c", kStartEpoch}}), nullptr);
    MailViewInfoLayer* opened = view(1, infoReply(6, 2, 31, "Lin", "b"));
    ASSERT_NE(opened, nullptr);
    script(kAction, kDeleteAction, json(kOk));
    ASSERT_TRUE(press(opened, "on_delete_message_click"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(paramsOf(kAction, kDeleteAction), (std::vector<Json::Value>{json(R"({"id": 6})")}));
    EXPECT_EQ(openView(), nullptr);
    EXPECT_EQ(rowIds(), (std::vector<int>{5, 7}));
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{"删除成功"}));
}

TEST_F(MailLayerTest, AFailedDeleteKeepsTheViewOpen) {
    ASSERT_NE(open({{5, 2, "a", kStartEpoch}}), nullptr);
    MailViewInfoLayer* opened = view(0, infoReply(5, 2, 31, "Lin", "a"));
    ASSERT_NE(opened, nullptr);
    script(kAction, kDeleteAction, json(kFailed));
    ASSERT_TRUE(press(opened, "on_delete_message_click"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(openView(), opened);
    EXPECT_EQ(rowIds(), (std::vector<int>{5}));
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
}

TEST_F(MailLayerTest, TheAnswerButtonWritesToTheSenderOnceTheMailHasArrived) {
    ASSERT_NE(open({{5, 2, "a", kStartEpoch}}), nullptr);
    MailViewInfoLayer* opened = view(0, infoReply(5, 2, 31, "Lin", "a"));
    ASSERT_NE(opened, nullptr);
    ASSERT_TRUE(press(opened, "on_return_send_message_click"));
    auto* writer = findFirst<MailSendLayer>(opened);
    ASSERT_NE(writer, nullptr);
    EXPECT_EQ(writer->parent(), opened);
    EXPECT_EQ(writer->z(), MailViewInfoLayer::kWriterZ);
    EXPECT_EQ(writer->get_account_id(), 31);
    EXPECT_EQ(writer->get_to_name_string(), "Lin");
    EXPECT_EQ(textOf(writer, "name_ttf"), "Lin");
}

TEST_F(MailLayerTest, TheAnswerButtonDoesNothingBeforeAMailHasArrived) {
    struct Case {
        const char* name;
        int mailId;
        const char* reply;  // to the info query
    };
    const Case cases[] = {
        {"a view of no mail asks nothing", 0, nullptr},
        {"the mail was refused", 5, kFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply != nullptr) script(kQuery, kInfoQuery, json(c.reply));
        const size_t asked = paramsOf(kQuery, kInfoQuery).size();
        MailViewInfoLayer* opened =
            MailViewInfoLayer::createCCBNodeAndAnmitionmanage("MailViewInfoLayer", "MailViewInfoLayer");
        ASSERT_NE(opened, nullptr);
        opened->set_mail_id(c.mailId);
        GameLayer::shareScene()->addChild(opened, kViewZ);
        ASSERT_TRUE(settle());
        EXPECT_EQ(paramsOf(kQuery, kInfoQuery).size(), asked + (c.mailId != 0 ? 1 : 0));
        // The refusal's alert is closed first: it lies over the view.
        if (c.reply != nullptr) {
            ASSERT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
            dismissAlert();
        }
        ASSERT_TRUE(press(opened, "on_return_send_message_click"));
        EXPECT_EQ(findFirst<MailSendLayer>(opened), nullptr);
        EXPECT_EQ(opened->get_mail_object(), nullptr);
        ASSERT_TRUE(press(opened, "on_close_click"));
    }
}

TEST_F(MailLayerTest, TheBackButtonSwapsInTheFriendsPage) {
    MailLayer* page = open({});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(press(page, "on_back_click"));
    advance(GameLayer::kSwapSeconds);
    lumen::Layer* current = GameLayer::shareScene()->getCurrLayer();
    ASSERT_NE(dynamic_cast<FriendsLayer*>(current), nullptr);
    EXPECT_EQ(current->z(), MailLayer::kFriendsPageZ);
}
