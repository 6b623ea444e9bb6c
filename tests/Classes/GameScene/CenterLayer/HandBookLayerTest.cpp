// The handbook over loopback: its pages of 16 card types, each entry drawn
// by the state the bundled server reports, the page turns that slide boxes
// in and out, and the touches that open the card-type viewer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/CardViewInfoLayer.h"
#include "GameScene/CenterLayer/HandBookBox.h"
#include "GameScene/CenterLayer/HandBookLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/TaskLogic.h"
#include "NotificationNames.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Integer.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"

namespace {

constexpr lumen::Color3B kWhite(255, 255, 255);

}  // namespace

class HandBookLayerTest : public PlayerTest {
protected:
    // A downloaded card table of `count` types, 30001 upwards, none of them
    // ever owned.
    void writeCardTypes(int count) {
        std::string rows = "[";
        for (int i = 0; i < count; ++i)
            rows += (i ? ", " : "") + std::string("{\"id\": ") + std::to_string(30001 + i) + "}";
        writeWritable("Json/card_type.json", rows + "]");
        engine().files().purgeCache();
    }
    void seedExhibit(int type, int state) {
        namespace exhibit = gameserver::keys::exhibit;
        ASSERT_TRUE(seed([&](gameserver::RoleEdit& e) {
            Json::Value entry(Json::objectValue);
            entry[exhibit::kId] = e.newId(gameserver::keys::stored::kExhibits);
            entry[exhibit::kAccount] = static_cast<Json::Int64>(e.account());
            entry[exhibit::kCardType] = type;
            entry[exhibit::kState] = state;
            e.state().exhibits.add(entry);
        }));
    }
    HandBookLayer* open() {
        HandBookLayer* page = HandBookLayer::createCCBNodeAndAnmitionmanage("HandBookLayer", "HandBookLayer");
        EXPECT_NE(page, nullptr);
        if (page == nullptr) return nullptr;
        GameLayer::shareScene()->replayerLayer(page, HandBookLayer::kHomeZ);
        settle(page);
        return page;
    }
    // The replies of every box are in and the slides are over.
    void settle(HandBookLayer* page) {
        ASSERT_TRUE(pumpNetworkUntil([&] {
            return SocketManager::getInstance()->overlayCount() == 0 && page->currentBox() != nullptr &&
                   page->currentBox()->childCount() > 0;
        }));
        advance(1.0);
        stepFrames(2);
    }
    static std::string label(HandBookLayer* page) {
        auto* ttf = dynamic_cast<lumen::Label*>(findMember(page, "page_count_ttf"));
        return ttf != nullptr ? ttf->getString() : "<none>";
    }
    static lumen::Node* listNode(HandBookLayer* page) { return findMember(page, "card_list_node"); }
    // The entry whose top-left corner is at grid cell (row, column), or null.
    static lumen::Node* entryAt(HandBookBox* box, int row, int column) {
        const float x = 16 + 63.5f * column, y = box->contentSize().height - 8 - 58 * row;
        for (lumen::Node* child : box->children()) {
            if (child->position().x == x && child->position().y == y && child->anchor().x == 0 &&
                child->anchor().y == 1)
                return child;
        }
        return nullptr;
    }
    // A world point inside the entry, 5 points in from its top-left corner.
    static lumen::Point inside(HandBookBox* box, lumen::Node* entry) {
        const lumen::Point corner = box->toWorld(entry->position());
        return lumen::Point(corner.x + 5, corner.y - 5);
    }
};

struct PageCase {
    int types;
    std::vector<std::string> labels;
    size_t lastEntries;
};

class HandBookPagesTest : public HandBookLayerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(HandBookPagesTest, PagesCountSixteenTypesAndStayInRange) {
    const PageCase& c = GetParam();
    writeCardTypes(c.types);
    HandBookLayer* page = open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->get_page_max_count(), static_cast<int>(c.labels.size()) - 1);
    EXPECT_EQ(label(page), c.labels[0]);
    EXPECT_EQ(page->currentBox()->childCount(), 16u);
    ASSERT_TRUE(press(page, "on_last_click"));  // the first page has no page before it
    EXPECT_EQ(label(page), c.labels[0]);
    EXPECT_EQ(listNode(page)->childCount(), 1u);
    for (size_t i = 1; i < c.labels.size(); ++i) {
        ASSERT_TRUE(press(page, "on_next_click"));
        settle(page);
        EXPECT_EQ(label(page), c.labels[i]);
    }
    EXPECT_EQ(page->currentBox()->childCount(), c.lastEntries);
    HandBookBox* last = page->currentBox();
    ASSERT_TRUE(press(page, "on_next_click"));  // nothing after the last page
    EXPECT_EQ(page->currentBox(), last);
    EXPECT_EQ(label(page), c.labels.back());
    ASSERT_TRUE(press(page, "on_last_click"));
    settle(page);
    EXPECT_EQ(label(page), c.labels[c.labels.size() - 2]);
    EXPECT_EQ(listNode(page)->childCount(), 1u);  // the old boxes slid out and went
}

INSTANTIATE_TEST_SUITE_P(TypeCounts, HandBookPagesTest,
                         ::testing::Values(PageCase{40, {"1/3", "2/3", "3/3"}, 8}, PageCase{32, {"1/2", "2/2"}, 16}));

TEST_F(HandBookLayerTest, EachStateDrawsItsEntryAndAnUnknownStateLeavesAGap) {
    // The packaged table's first types: 10013 is the captain's (owned, 2).
    seedExhibit(10014, 1);
    seedExhibit(10015, 3);
    HandBookLayer* page = open();
    ASSERT_NE(page, nullptr);
    HandBookBox* box = page->currentBox();
    auto* owned = dynamic_cast<TeamCard*>(entryAt(box, 0, 0));
    auto* seen = dynamic_cast<TeamCard*>(entryAt(box, 0, 1));
    ASSERT_NE(owned, nullptr);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(owned->get_card_id(), 10013);
    EXPECT_EQ(owned->color(), kWhite);
    EXPECT_EQ(owned->scaleX(), 0.5f);
    EXPECT_EQ(seen->get_card_id(), 10014);
    EXPECT_EQ(seen->color(), lumen::Color3B(255, 0, 0));
    EXPECT_EQ(entryAt(box, 0, 2), nullptr);  // state 3
    auto* unknown = dynamic_cast<lumen::Sprite*>(entryAt(box, 0, 3));
    ASSERT_NE(unknown, nullptr);  // the next id keeps its own cell
    EXPECT_EQ(unknown->imageName(), HandBookBox::kPlaceholderFrame);
    EXPECT_NE(dynamic_cast<lumen::Sprite*>(entryAt(box, 3, 1)), nullptr);  // the 14th type
    EXPECT_EQ(box->childCount(), 13u);
}

TEST_F(HandBookLayerTest, EveryReplyRedrawsInsteadOfAddingASet) {
    writeCardTypes(40);
    HandBookLayer* page = open();
    ASSERT_NE(page, nullptr);
    HandBookBox* current = page->currentBox();
    lumen::RefPtr<NotificationRecorder> replies(NotificationRecorder::create({QUERY_CARD_EXHIBIT_NOTIFICATION}));
    // Its own ids again, then another page's ids (as the reply of a box
    // sliding in while this one is on the stage).
    lumen::RefPtr<lumen::Array> others(lumen::Array::create());
    for (int type = 30017; type <= 30020; ++type) others->append(lumen::Integer::create(type));
    for (lumen::Array* ids : {current->get_card_type_object_list(), others.get()}) {
        const size_t heard = replies->posts().size();
        TaskLogic::share()->query_hand_book(ids);
        ASSERT_TRUE(pumpNetworkUntil([&] { return replies->posts().size() > heard; }));
        EXPECT_EQ(current->childCount(), 16u);
    }
}

TEST_F(HandBookLayerTest, TwoPageTurnsWithinASlideLeaveOneBox) {
    writeCardTypes(40);
    HandBookLayer* page = open();
    ASSERT_NE(page, nullptr);
    lumen::RefPtr<HandBookBox> first(page->currentBox());
    ASSERT_TRUE(press(page, "on_next_click"));
    lumen::RefPtr<HandBookBox> second(page->currentBox());
    // The waiting overlay takes the touches until the reply; the second
    // turn reaches the handler while the first slide is still on.
    ASSERT_TRUE(fire(page, "on_next_click"));
    ASSERT_NE(page->currentBox(), second.get());
    settle(page);
    EXPECT_EQ(label(page), "3/3");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_LE(second->childCount(), 16u);
    ASSERT_EQ(listNode(page)->childCount(), 1u);
    EXPECT_EQ(page->currentBox()->childCount(), 8u);
    EXPECT_EQ(page->currentBox()->position(), lumen::Point(0, 0));
}

TEST_F(HandBookLayerTest, APortraitOpensTheViewerAsTheTouchBeginsAndAPlaceholderDoesNothing) {
    seedExhibit(10014, 1);
    HandBookLayer* page = open();
    ASSERT_NE(page, nullptr);
    HandBookBox* box = page->currentBox();
    GameLayer* game = GameLayer::shareScene();

    lumen::Node* placeholder = entryAt(box, 0, 2);
    ASSERT_NE(dynamic_cast<lumen::Sprite*>(placeholder), nullptr);
    tap(inside(box, placeholder));
    EXPECT_EQ(findFirst<CardViewInfoLayer>(game), nullptr);

    auto* seen = dynamic_cast<TeamCard*>(entryAt(box, 0, 1));
    auto* owned = dynamic_cast<TeamCard*>(entryAt(box, 0, 0));
    ASSERT_NE(seen, nullptr);
    ASSERT_NE(owned, nullptr);
    touchBegin(inside(box, seen));
    auto* viewer = findFirst<CardViewInfoLayer>(game);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(viewer->parent(), game);
    EXPECT_EQ(viewer->z(), HandBookLayer::kViewerZ);
    EXPECT_EQ(viewer->get_card_type(), 10014);
    EXPECT_EQ(seen->color(), lumen::Color3B(166, 166, 166));
    EXPECT_EQ(owned->color(), kWhite);
    touchEnd(inside(box, seen));
    EXPECT_EQ(seen->color(), kWhite);  // the red of a state-1 portrait goes too
    size_t viewers = 0;
    for (lumen::Node* child : game->children()) viewers += dynamic_cast<CardViewInfoLayer*>(child) != nullptr;
    EXPECT_EQ(viewers, 1u);
}
