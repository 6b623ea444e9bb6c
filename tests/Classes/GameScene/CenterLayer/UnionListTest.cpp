// The two union lists drawn from small tables of their own: the owned
// card's union page and the viewer's union tab list a class's unions
// without its empty slots, first union lowest, each row showing the
// union's texts and its members at the quality of the card viewed; missing
// rows give empty lists and texts; the tab hides after "out" and redraws
// when it enters the stage again.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameScene/CenterLayer/CardUnionCell.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "GameScene/CenterLayer/UnionCard.h"
#include "GameScene/CenterLayer/ViewUnionLayer.h"
#include "PoCpp/card_pObject.h"
#include "engine/base/Integer.h"
#include "support/CardWidgetsTest.h"
#include "support/RunsThreads.h"

namespace {

// Class 777 (unions 0, 5, 7, 0), quality 4.
constexpr int kTwoUnions = 7774;
// Class 123 (union 9 of classes 123 and 456): quality 4, and a type of the
// same class whose row says quality 7.
constexpr int kQuality4 = 1234;
constexpr int kQuality7 = 1235;
// Class 888 has no union row; class 999 lists union 66, which has neither
// a union row nor members.
constexpr int kNoClassRow = 8881;
constexpr int kNoUnionRow = 9991;
constexpr int kNoTypeRow = 4242;

std::vector<int> idsOf(lumen::Array* list) {
    std::vector<int> ids;
    for (lumen::Ref* element : *list) {
        auto* id = lumen::as<lumen::Integer>(element);
        ids.push_back(id != nullptr ? id->value() : -1);
    }
    return ids;
}

}  // namespace

// The member portraits' texts come through the card logic, whose handlers
// start the game's network.
class UnionListTest : public CardWidgetsTest, protected RunsThreads {
protected:
    void SetUp() override {
        CardWidgetsTest::SetUp();
        usePackagedLayouts({"CardUnionLayer", "ViewUnionLayer", "CardUnionCell"});
        writeTable("card_type.json", R"([
            {"id": 7774, "class_id": 777, "quality": 4},
            {"id": 1234, "class_id": 123, "quality": 4},
            {"id": 1235, "class_id": 123, "quality": 7},
            {"id": 8881, "class_id": 888, "quality": 1},
            {"id": 9991, "class_id": 999, "quality": 1}])");
        writeTable("card_union_by_class_id.json", R"([
            {"id ": 777, "union_id_1": 0, "union_id_2": 5, "union_id_3": 7, "union_id_4": 0},
            {"id ": 123, "union_id_1": 9, "union_id_2": 0, "union_id_3": 0, "union_id_4": 0},
            {"id ": 999, "union_id_1": 66, "union_id_2": 0, "union_id_3": 0, "union_id_4": 0}])");
        writeTable("card_union.json", R"([
            {"id": 5, "name": 8005, "desc": 8105},
            {"id": 7, "name": 8007, "desc": 8107},
            {"id": 9, "name": 8009, "desc": 8109}])");
        writeTable("card_union_card.json", R"([
            {"id": 1, "card_union_type": 5, "class_id": 777},
            {"id": 2, "card_union_type": 9, "class_id": 123},
            {"id": 3, "card_union_type": 7, "class_id": 777},
            {"id": 4, "card_union_type": 9, "class_id": 456},
            {"id": 5, "card_union_type": 7, "class_id": 321}])");
        writeTable("string.json", R"([
            {"id": 8005, "desc": "union five"}, {"id": 8105, "desc": "five together"},
            {"id": 8007, "desc": "union seven"}, {"id": 8107, "desc": "seven together"},
            {"id": 8009, "desc": "union nine"}, {"id": 8109, "desc": "nine together"}])");
    }

    // A list on the stage with its table shown.
    struct Shown {
        lumen::Node* screen = nullptr;
        lumen::TableView* table = nullptr;
        lumen::Array* list = nullptr;
    };
    struct List {
        const char* name;
        std::function<Shown(UnionListTest&, int)> open;
    };

    // The viewer's tab of a card type, as the viewer builds it.
    Shown openTab(int type) {
        ViewUnionLayer* tab = buildScreen<ViewUnionLayer>("ViewUnionLayer");
        if (tab == nullptr) return {};
        tab->set_card_type(type);
        putOnStage(tab);
        return {tab, tab->tableView(), tab->get_table_list()};
    }
    // The union page of an owned card of a type (0: no card), its opening
    // timeline played.
    Shown openPage(int type) {
        CardUnionLayer* page = buildScreen<CardUnionLayer>("CardUnionLayer");
        if (page == nullptr) return {};
        if (type != 0)
            page->set_card_object(card_pObject::createFromJson("{\"0\": 31, \"2\": " + std::to_string(type) + "}"));
        putOnStage(page);
        finishTimelines(page);
        return {page, page->tableView(), page->get_table_list()};
    }
    static std::vector<List> bothLists() {
        return {{"ViewUnionLayer", [](UnionListTest& t, int type) { return t.openTab(type); }},
                {"CardUnionLayer", [](UnionListTest& t, int type) { return t.openPage(type); }}};
    }

    static CardUnionCell* rowAt(lumen::TableView* table, size_t index) {
        return dynamic_cast<CardUnionCell*>(cellRow(table, index, kGuideTargetTag));
    }
    // The card types of a row's portraits, left to right.
    static std::vector<int> membersOf(CardUnionCell* row) {
        std::vector<int> types;
        if (row == nullptr || row->strip() == nullptr) return types;
        for (lumen::Node* child : row->strip()->children()) {
            auto* portrait = dynamic_cast<TeamCard*>(child);
            types.push_back(portrait != nullptr ? portrait->get_card_id() : -1);
        }
        return types;
    }
};

TEST_F(UnionListTest, BothListsShowTheClassUnionsWithoutEmptySlotsTheFirstLowest) {
    for (const List& kind : bothLists()) {
        SCOPED_TRACE(kind.name);
        Shown shown = kind.open(*this, kTwoUnions);
        ASSERT_NE(shown.table, nullptr);
        EXPECT_TRUE(shown.table->visible());
        EXPECT_EQ(idsOf(shown.list), (std::vector<int>{5, 7}));
        ASSERT_EQ(shown.table->cellCount(), 2u);
        EXPECT_FLOAT_EQ(shown.table->cellOrigin(1).y - shown.table->cellOrigin(0).y, 119.f);

        CardUnionCell* lower = rowAt(shown.table, 0);
        CardUnionCell* upper = rowAt(shown.table, 1);
        ASSERT_NE(lower, nullptr);
        ASSERT_NE(upper, nullptr);
        EXPECT_EQ(lower->position(), lumen::Point(153.75f, 59.5f));
        EXPECT_LT(lower->worldBounds().origin.y, upper->worldBounds().origin.y);
        EXPECT_EQ(textOf(lower, "union_name_ttf"), "union five");
        EXPECT_EQ(textOf(lower, "union_detail_ttf"), "five together");
        EXPECT_EQ(textOf(upper, "union_name_ttf"), "union seven");
        EXPECT_EQ(textOf(upper, "union_detail_ttf"), "seven together");
        EXPECT_EQ(membersOf(lower), (std::vector<int>{7774}));
        EXPECT_EQ(membersOf(upper), (std::vector<int>{7774, 3214}));
        shown.screen->detach(true);
    }
}

// The members are card types of the viewed card's quality (its type row's,
// not the last digit of its id), 47 apart at scale 0.4, in the row where
// its placeholder stands.
TEST_F(UnionListTest, TheMembersShowAtTheViewedQuality47Apart) {
    struct Case {
        int type;
        std::vector<int> members;
    };
    const Case cases[] = {{kQuality4, {1234, 4564}}, {kQuality7, {1237, 4567}}};
    for (const List& kind : bothLists()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.type));
            Shown shown = kind.open(*this, c.type);
            ASSERT_NE(shown.table, nullptr);
            ASSERT_EQ(shown.table->cellCount(), 1u);
            CardUnionCell* row = rowAt(shown.table, 0);
            ASSERT_NE(row, nullptr);
            EXPECT_EQ(textOf(row, "union_name_ttf"), "union nine");
            ASSERT_EQ(membersOf(row), c.members);
            lumen::Node* placeholder = findMember(row, "team_card_node");
            EXPECT_EQ(row->strip()->parent(), placeholder->parent());
            EXPECT_EQ(row->strip()->position(), placeholder->position());
            for (size_t i = 0; i < c.members.size(); ++i) {
                lumen::Node* portrait = row->strip()->children()[i];
                EXPECT_FLOAT_EQ(portrait->scaleX(), 0.4f);
                EXPECT_FLOAT_EQ(portrait->scaleY(), 0.4f);
                EXPECT_EQ(portrait->position(), lumen::Point(47.f * static_cast<float>(i), 0));
            }
            shown.screen->detach(true);
        }
    }
}

TEST_F(UnionListTest, MissingRowsGiveEmptyListsAndTexts) {
    struct Case {
        int type;
        size_t rows;
    };
    // No union row for the class: no rows. A union without its own row or
    // members: a row with empty texts and no portraits.
    const Case cases[] = {{kNoClassRow, 0}, {kNoUnionRow, 1}};
    for (const List& kind : bothLists()) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(c.type));
            Shown shown = kind.open(*this, c.type);
            ASSERT_NE(shown.table, nullptr);
            ASSERT_EQ(shown.table->cellCount(), c.rows);
            if (c.rows == 1) {
                CardUnionCell* row = rowAt(shown.table, 0);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(textOf(row, "union_name_ttf"), "");
                EXPECT_EQ(textOf(row, "union_detail_ttf"), "");
                EXPECT_TRUE(membersOf(row).empty());
            }
            shown.screen->detach(true);
        }
    }

    // The page without a card, and the tab of a type without a row, show
    // an empty list; a tab that has drawn keeps its list for such a type.
    for (Shown shown : {openPage(0), openTab(kNoTypeRow)}) {
        ASSERT_NE(shown.table, nullptr);
        EXPECT_EQ(shown.table->cellCount(), 0u);
        shown.screen->detach(true);
    }
    Shown shown = openTab(kTwoUnions);
    auto* tab = dynamic_cast<ViewUnionLayer*>(shown.screen);
    ASSERT_NE(tab, nullptr);
    tab->set_card_type(kNoTypeRow);
    tab->upload_value();
    EXPECT_EQ(idsOf(tab->get_table_list()), (std::vector<int>{5, 7}));
    EXPECT_EQ(tab->tableView()->cellCount(), 2u);
}

// The tab's table stands in its placeholder's place from the start; its
// opening timeline changes nothing, "out" hides it, and it draws its list
// again whenever it enters the stage.
TEST_F(UnionListTest, TheTabHidesAfterOutAndRedrawsOnReentry) {
    Shown shown = openTab(kTwoUnions);
    auto* tab = dynamic_cast<ViewUnionLayer*>(shown.screen);
    ASSERT_NE(tab, nullptr);
    lumen::Node* placeholder = findMember(tab, "table_node");
    EXPECT_EQ(tab->tableView()->parent(), placeholder->parent());
    EXPECT_EQ(tab->tableView()->worldBounds().origin, placeholder->worldBounds().origin);
    EXPECT_EQ(tab->tableView()->viewSize(), placeholder->contentSize());

    finishTimelines(tab);
    EXPECT_TRUE(tab->visible());
    ASSERT_TRUE(tab->runTimeline("out"));
    EXPECT_TRUE(tab->visible());
    finishTimelines(tab);
    EXPECT_FALSE(tab->visible());

    tab->retain();
    tab->detach(false);
    tab->set_card_type(kQuality7);
    EXPECT_EQ(tab->tableView()->cellCount(), 2u);  // off the stage: as drawn
    putOnStage(tab);
    tab->release();
    EXPECT_EQ(idsOf(tab->get_table_list()), (std::vector<int>{9}));
    ASSERT_EQ(tab->tableView()->cellCount(), 1u);
    EXPECT_EQ(membersOf(rowAt(tab->tableView(), 0)), (std::vector<int>{1237, 4567}));
}

// The page's table waits, hidden, for a timeline of the page, then stands
// where its placeholder stands.
TEST_F(UnionListTest, ThePageShowsItsTableOnItsPlaceholderOnceATimelineHasPlayed) {
    CardUnionLayer* page = buildScreen<CardUnionLayer>("CardUnionLayer");
    ASSERT_NE(page, nullptr);
    page->set_card_object(card_pObject::createFromJson("{\"0\": 31, \"2\": 7774}"));
    putOnStage(page);
    lumen::TableView* table = page->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_FALSE(table->visible());
    EXPECT_EQ(table->cellCount(), 2u);
    finishTimelines(page);
    EXPECT_TRUE(table->visible());
    lumen::Node* placeholder = findMember(page, "table_node");
    EXPECT_EQ(table->worldBounds().origin, placeholder->worldBounds().origin);
    EXPECT_EQ(table->viewSize(), placeholder->contentSize());
    EXPECT_EQ(page->get_card_id(), 31);
}
