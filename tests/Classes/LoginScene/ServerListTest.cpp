// The server list popup from its packaged layout: the board it fills, the
// row of each server with its status icon, rows refilled as the board
// scrolls, a choice passed on once, and closing with and without one.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "AppDelegate.h"
#include "LoginScene/GameServiceListLayer.h"
#include "LoginScene/ServiceBoardCell.h"
#include "LoginScene/service_address_object.h"
#include "NotificationNames.h"
#include "engine/base/Integer.h"
#include "support/EngineTest.h"
#include "support/NotificationRecorder.h"

namespace {

// The status is a plain int, so a test can also give a server a value outside 0 to 3, such as -7.
struct Server {
    int id;
    std::string name;
    int status;
};

// Each server goes through the JSON text that service_address_object reads, so the tests cover
// that reading too. The name is put between the quotes as it is, so it must hold no quote or
// backslash. Address, port and live are the same for every server, as no test here looks at them.
lumen::Array* serverList(const std::vector<Server>& servers) {
    auto* list = lumen::Array::create();
    for (const Server& s : servers) {
        list->append(service_address_object::createWithJson(
            R"({"id": )" + std::to_string(s.id) + R"(, "name": ")" + s.name +
            R"(", "address": "127.0.0.1", "port": 18500, "live": 1, "status": )" + std::to_string(s.status) + "}"));
    }
    return list;
}

// Twelve servers, more than the board shows at once, their statuses going
// round 0, 1, 2, 3.
std::vector<Server> manyServers() {
    std::vector<Server> servers;
    // Ids start at 100 so that an id can't be mistaken for a row index: row 5 is server 105 with
    // status 1.
    for (int i = 0; i < 12; ++i) servers.push_back({100 + i, "server " + std::to_string(i), i % 4});
    return servers;
}

// Works only for the list of manyServers, where the status is index % 4: index 5 has status 1,
// hence ui_tuijian.png. Statuses 0 and 3 share an icon, so the first and last entries are equal.
const char* iconOfStatusRound(int index) {
    static const char* const kIcons[] = {"ui_huobao.png", "ui_tuijian.png", "ui_liuchang.png", "ui_huobao.png"};
    return kIcons[index % 4];
}

}  // namespace

// The game's packaged layouts, sheets and images, looked up as the game
// looks them up.
class ServerListTest : public EngineTest {
protected:
    // The base SetUp runs first because the lines after it use the engine. The recorder listens
    // from before any popup exists, so chosenIds() covers the whole test unless the test clears
    // it.
    void SetUp() override {
        EngineTest::SetUp();
        engine().files().setAssetRoot(GAME_RESOURCES_DIR);
        engine().files().setSearchPaths(AppDelegate::searchPathsFor(lumen::Size(320, 480)));
        choices_ = NotificationRecorder::create({SELECT_SERVICE_ID});
    }

    // The popup as the login screen opens it, with its "open" played.
    GameServiceListLayer* openPopup(lumen::Array* list) {
        // A failed build is reported with ADD_FAILURE and a null return, since an ASSERT can't be
        // used in a function that returns a value. Callers therefore check the result before they
        // go on.
        GameServiceListLayer* popup = buildScreen<GameServiceListLayer>("GameServiceListLayer");
        if (popup == nullptr) {
            ADD_FAILURE() << "the popup was not built";
            return nullptr;
        }
        popup->reloadTableList(list);
        putOnStage(popup);
        // The rows are hidden until the opening has played, which takes more than 0.1 s and is
        // over by 0.2 s. Without this wait the caller would get a popup whose table is not yet
        // visible.
        advance(0.2);
        return popup;
    }

    // Null when the table has no live cell for the index, as for a row scrolled out of view, so
    // callers must check it.
    static ServiceBoardCell* row(GameServiceListLayer* popup, size_t index) {
        return dynamic_cast<ServiceBoardCell*>(cellRow(popup->tableView(), index));
    }
    // The row under a point of the screen.
    static ServiceBoardCell* rowAt(lumen::TableView* table, lumen::Point point) {
        // Goes by the bounds on the screen rather than by index, so after a scroll the same point
        // can give another row.
        for (lumen::TableViewCell* cell : liveCells(table)) {
            auto* hit = dynamic_cast<ServiceBoardCell*>(cell->childByTag(kListRowTag));
            if (hit != nullptr && hit->worldBounds().contains(point)) return hit;
        }
        return nullptr;
    }
    // The placeholder text makes a missing label differ from an empty name, so a failed comparison
    // tells which of the two it was. iconOf does the same for the sprite.
    static std::string nameOf(lumen::Node* row) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(row, "service_name"));
        return label != nullptr ? label->getString() : "<no service_name>";
    }
    static std::string iconOf(lumen::Node* row) {
        auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(row, "service_status"));
        return sprite != nullptr ? sprite->imageName() : "<no service_status>";
    }
    // The ids the popup passed on to the login screen.
    std::vector<int> chosenIds() const {
        std::vector<int> ids;
        for (const auto& post : choices_->posts()) {
            auto* id = lumen::as<lumen::Integer>(post.object.get());
            // A post whose object is no Integer counts as -1, an id no server here has, so it
            // fails the comparison instead of dropping out of the list.
            ids.push_back(id != nullptr ? id->value() : -1);
        }
        return ids;
    }
    // Reads the popup itself, so a test that calls this after the popup has closed must hold a
    // RefPtr to it.
    bool onStage(GameServiceListLayer* popup) const { return popup->parent() != nullptr; }

    lumen::RefPtr<NotificationRecorder> choices_;
};

TEST_F(ServerListTest, TheRowsFillTheBoardOnceOpenHasPlayed) {
    GameServiceListLayer* popup = buildScreen<GameServiceListLayer>("GameServiceListLayer");
    ASSERT_NE(popup, nullptr);
    popup->reloadTableList(serverList({{1, "a", 1}, {2, "b", 2}}));
    putOnStage(popup);
    lumen::TableView* table = popup->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->visible());
    advance(0.1);
    EXPECT_FALSE(table->visible());  // still opening
    advance(0.1);
    EXPECT_TRUE(table->visible());

    lumen::Node* board = findMember(popup, "boardSprite");
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(table->viewSize(), board->contentSize());
    EXPECT_EQ(table->worldBounds().origin, board->worldBounds().origin);
    EXPECT_EQ(table->cellCount(), 2u);
    ServiceBoardCell* first = row(popup, 0);
    ASSERT_NE(first, nullptr);
    // Half of the row's size of 175 x 31: the position is the middle of a row that fills its cell
    // from the corner.
    EXPECT_EQ(first->position(), lumen::Point(87.5f, 15.5f));
    EXPECT_EQ(first->worldBounds().size, lumen::Size(175, 31));
}

// Statuses 1 and 2 have icons of their own; 0, 3 and the out-of-range -7 share ui_huobao.png.
TEST_F(ServerListTest, EachRowShowsItsServersNameAndStatusIcon) {
    struct Case {
        int status;
        const char* icon;
    };
    const Case cases[] = {
        {1, "ui_tuijian.png"}, {2, "ui_liuchang.png"}, {0, "ui_huobao.png"},
        {3, "ui_huobao.png"},  {-7, "ui_huobao.png"},
    };
    std::vector<Server> servers;
    // Ids stay distinct and differ from the index: status -7 gives id 3 at row 4.
    for (const Case& c : cases) servers.push_back({10 + c.status, "status " + std::to_string(c.status), c.status});
    GameServiceListLayer* popup = openPopup(serverList(servers));
    ASSERT_NE(popup, nullptr);
    for (size_t i = 0; i < servers.size(); ++i) {
        SCOPED_TRACE("status " + std::to_string(cases[i].status));
        ServiceBoardCell* cell = row(popup, i);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(iconOf(cell), cases[i].icon);
        EXPECT_EQ(nameOf(cell), servers[i].name);
        EXPECT_EQ(cell->get_service_id(), servers[i].id);
    }
}

TEST_F(ServerListTest, ScrolledRowsShowTheServerOfTheirOwnIndex) {
    std::vector<Server> servers = manyServers();
    GameServiceListLayer* popup = openPopup(serverList(servers));
    ASSERT_NE(popup, nullptr);
    lumen::TableView* table = popup->tableView();
    // Distinct row nodes and distinct indices are gathered apart: comparing their counts at the
    // end tells whether nodes served more than one server.
    std::set<lumen::Node*> rows;
    std::set<size_t> seen;
    // Steps that are no multiple of a row, so rows come and go part-shown.
    for (float y = table->minOffset().y; y <= table->maxOffset().y + 0.5f; y += 20) {
        scrollTo(table, lumen::Point(0, y));
        for (size_t i = 0; i < servers.size(); ++i) {
            ServiceBoardCell* cell = row(popup, i);
            // A row out of view at this offset has nothing to check; the count of seen indices
            // below makes sure that none was skipped at every offset.
            if (cell == nullptr) continue;
            SCOPED_TRACE("row " + std::to_string(i) + " at offset " + std::to_string(y));
            EXPECT_EQ(nameOf(cell), servers[i].name);
            EXPECT_EQ(iconOf(cell), iconOfStatusRound(i));
            EXPECT_EQ(cell->get_service_id(), servers[i].id);
            rows.insert(cell);
            seen.insert(i);
        }
    }
    EXPECT_EQ(seen.size(), servers.size());
    EXPECT_LT(rows.size(), servers.size());  // rows were reused on the way

    // A reused row chooses the server it shows now.
    scrollTo(table, table->maxOffset());
    // The rows were refilled on the way here, so an id left over from an earlier server would show
    // as something other than 100, the id of index 0.
    ServiceBoardCell* lowest = row(popup, 0);
    ASSERT_NE(lowest, nullptr);
    EXPECT_TRUE(press(lowest, "onSelectClick"));
    EXPECT_EQ(chosenIds(), std::vector<int>{100});
}

// The limit lies between 9 and 10 points: a finger that moves 9 still chooses the row under it,
// one that moves 10 only scrolls.
TEST_F(ServerListTest, AFingerThatScrollsTheBoardChoosesNoRow) {
    // The rows move with the finger, so it ends on the row it began on.
    struct Case {
        float distance;
        bool chooses;
    };
    const Case cases[] = {{0, true}, {9, true}, {10, false}, {80, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a finger moving " + std::to_string(c.distance) + " points");
        choices_->clear();
        GameServiceListLayer* popup = openPopup(serverList(manyServers()));
        ASSERT_NE(popup, nullptr);
        lumen::TableView* table = popup->tableView();
        lumen::Point before = table->offset();
        lumen::Rect box = table->worldBounds();
        lumen::Point start(box.origin.x + box.size.width / 2, box.origin.y + 40);
        ServiceBoardCell* first = rowAt(table, start);
        ASSERT_NE(first, nullptr);
        // Read before the drag, because the table may refill the row with another server as it
        // scrolls.
        int under = first->get_service_id();
        drag(start, lumen::Point(start.x, start.y + c.distance));
        // The board follows the finger point for point even below the limit, so a move of 9 both
        // scrolls and chooses.
        EXPECT_EQ(table->offset().y - before.y, c.distance);
        EXPECT_EQ(chosenIds(), c.chooses ? std::vector<int>{under} : std::vector<int>{});
        if (!c.chooses) {  // the next tap is a choice again
            // Looked up again, since after 80 points, more than two rows of 31, a different row
            // lies under the start point.
            ServiceBoardCell* now = rowAt(table, start);
            ASSERT_NE(now, nullptr);
            EXPECT_TRUE(press(now, "onSelectClick"));
            EXPECT_EQ(chosenIds(), std::vector<int>{now->get_service_id()});
        }
        // Taken off by hand because a case may leave the popup open, and it would otherwise still
        // be there when the next case opens its own.
        popup->detach(true);
    }
}

TEST_F(ServerListTest, ARowPassesItsChoiceOnOnceAndThePopupCloses) {
    GameServiceListLayer* popup = openPopup(serverList({{1, "星火一区", 2}, {2, "流光二区", 3}, {3, "天启三区", 1}}));
    ASSERT_NE(popup, nullptr);
    auto pushes = NotificationRecorder::create({SERVICE_ID_PUSH});
    ServiceBoardCell* second = row(popup, 1);
    ASSERT_NE(second, nullptr);
    // Keeps the popup alive once it has left the stage, so that the checks after the closing read
    // a live object.
    lumen::RefPtr<GameServiceListLayer> keep = popup;

    EXPECT_TRUE(press(second, "onSelectClick"));
    EXPECT_EQ(chosenIds(), std::vector<int>{2});
    ASSERT_EQ(pushes->posts().size(), 1u);
    EXPECT_EQ(choices_->posts()[0].object.get(), pushes->posts()[0].object.get());  // the row's own box, passed on
    EXPECT_FALSE(popup->tableView()->visible());
    EXPECT_FALSE(press(second, "onSelectClick"));  // hidden rows take no second choice

    EXPECT_TRUE(onStage(popup));  // until "close" has played
    advance(0.2);
    EXPECT_FALSE(onStage(popup));
    // Gone from the stage, it passes nothing on.
    lumen::Engine::current()->notifications().post(SERVICE_ID_PUSH, lumen::Integer::create(3));
    // The recorder listens for SELECT_SERVICE_ID alone, so the 3 posted as SERVICE_ID_PUSH would
    // appear here only if the popup still forwarded it.
    EXPECT_EQ(chosenIds(), std::vector<int>{2});
}

TEST_F(ServerListTest, TheCloseButtonClosesWithoutAChoiceWhateverTheList) {
    struct Case {
        const char* what;
        lumen::RefPtr<lumen::Array> list;  // the frames that pass free what nothing keeps
        size_t rows;
    };
    const Case cases[] = {
        {"three servers", serverList({{1, "a", 1}, {2, "b", 2}, {3, "c", 3}}), 3},
        {"an empty list", lumen::Array::create(), 0},
        {"no list", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameServiceListLayer* popup = openPopup(c.list.get());
        ASSERT_NE(popup, nullptr);
        lumen::RefPtr<GameServiceListLayer> keep = popup;
        // All three servers fit on the board at once, so the live cells equal the length of the
        // list; a null list gives none, just like an empty one.
        EXPECT_EQ(liveCells(popup->tableView()).size(), c.rows);
        EXPECT_TRUE(press(popup, "onNextClick"));
        EXPECT_FALSE(popup->tableView()->visible());
        advance(0.2);
        EXPECT_FALSE(onStage(popup));
    }
    // The recorder is not cleared between the cases, so this one check covers all of them.
    EXPECT_TRUE(chosenIds().empty());
}

// The close is pressed at 0.1 s, halfway through the opening. At 0.2 s, when the rows would have
// appeared, they must still be hidden, and by 0.3 s the popup is gone.
TEST_F(ServerListTest, ClosingBeforeItHasOpenedNeverShowsTheRows) {
    GameServiceListLayer* popup = buildScreen<GameServiceListLayer>("GameServiceListLayer");
    ASSERT_NE(popup, nullptr);
    popup->reloadTableList(serverList({{1, "a", 1}}));
    putOnStage(popup);
    lumen::RefPtr<GameServiceListLayer> keep = popup;
    advance(0.1);
    EXPECT_TRUE(press(popup, "onNextClick"));
    advance(0.1);
    EXPECT_FALSE(popup->tableView()->visible());
    advance(0.1);
    EXPECT_FALSE(onStage(popup));
}

TEST_F(ServerListTest, TheScreenBelowGetsNoTouchWhileItIsOpen) {
    auto* below = lumen::Button::create("below");
    // Centred at (160, 240), the button covers the whole 320 x 480 screen, so it lies under the
    // tapped point and would claim the touch if the popup let it through.
    below->setPreferredSize(lumen::Size(320, 480));
    below->setPosition(lumen::Point(160, 240));
    putOnStage(below);
    GameServiceListLayer* popup = openPopup(serverList({{1, "a", 1}}));
    ASSERT_NE(popup, nullptr);
    std::vector<lumen::Ref*> claimed = tap(lumen::Point(20, 20));  // off the board and the close button
    EXPECT_EQ(std::count(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(below)), 0);
    EXPECT_EQ(std::count(claimed.begin(), claimed.end(), static_cast<lumen::Ref*>(popup)), 1);
}
