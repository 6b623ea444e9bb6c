/*
 * Tests the base classes for screens, popups and list screens with small sample classes and
 * layouts written for the purpose. Reading a layout binds named nodes to members and handler names
 * to methods, then calls onNodeLoaded; once on stage, timelines run and report their end through
 * onTimelineDone. The samples record what reaches them in flags and counters, which the tests
 * read. SetUp writes the layout files first, because the factories look them up by name. The last
 * tests also read the game's own layouts and build a table that stays hidden until a timeline
 * ends.
 */
#include <string>
#include <vector>

#include "AnimationNode.h"
#include "BackgroundLayer.h"
#include "BanMenuPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "LayoutPopup.h"
#include "UiBuilderUtil.h"
#include "support/EngineTest.h"
#include "support/SampleLayouts.h"

namespace {

// A screen in the game's pattern, with the members and handlers its layout names.
class SampleLayer : public LayoutNode<SampleLayer, lumen::Layer> {
public:
    LAYOUT_CREATE(SampleLayer)
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        // Each LAYOUT_MEMBER line ties one layout name to one member and gives the kind it must
        // have. A node of another kind leaves the member null and logs a check line that names
        // this file and this method.
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("title_ttf", lumen::Label, m_title);
        LAYOUT_MEMBER("bg_sprite", lumen::Sprite, m_bg);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", SampleLayer::on_back_click);
        // Reached for a name that no line above knows; the button then has no handler, and reading
        // the layout goes on.
        return nullptr;
    }
    // True only if both members were already bound when this was called, so it tests the order of
    // binding as well as the binding.
    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override { loaded = m_title && m_bg; }
    // Keeps the names in the order in which the timelines ended.
    void onTimelineDone(const std::string& name) override { done.push_back(name); }
    void on_back_click(lumen::Ref*, unsigned) { ++backs; }

    lumen::RefPtr<lumen::Label> m_title;
    lumen::RefPtr<lumen::Sprite> m_bg;
    bool loaded = false;
    int backs = 0;
    std::vector<std::string> done;
};

class SamplePopup : public LayoutPopup<SamplePopup> {
public:
    LAYOUT_CREATE(SamplePopup)
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_close_click", SamplePopup::on_close_click);
        return nullptr;
    }
    // Only starts the closing: the popup stays on its parent until its "close" timeline has
    // played.
    void on_close_click(lumen::Ref*, unsigned) { closePopup(); }
};

class SampleRow : public LayoutNode<SampleRow, lumen::Node> {
public:
    LAYOUT_CREATE(SampleRow)
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("name_ttf", lumen::Label, m_name);
        return true;
    }
    // Called for a new row and again for each reuse of it, so it must overwrite all that the row
    // shows. The element has to be a lumen::String, and m_name must have been bound from the row's
    // layout.
    void upload_value(lumen::Ref* element) {
        ++refreshes;
        m_name->setString(lumen::as<lumen::String>(element)->text());
    }
    lumen::RefPtr<lumen::Label> m_name;
    int refreshes = 0;
};

class SampleList : public LayoutListScreen<SampleList> {
public:
    LAYOUT_CREATE(SampleList)
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, m_table_node);
        return true;
    }
    // The placeholder is bound by now, so the table can be built at its place. In assignMember it
    // would be too early to count on the whole layout being read.
    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override { buildTableAt(m_table_node.get()); }
    // With 60 high rows, a view 300 high shows five of them.
    lumen::Size listCellSize() const override { return lumen::Size(300, 60); }
    // Called when a cell has no row yet, not once for each element; rowsBuilt counts the calls to
    // show that cells are reused.
    lumen::Node* createListRow() override {
        ++rowsBuilt;
        return SampleRow::createCCBNodeAndAnmitionmanage("SampleRow", "SampleRow");
    }
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t) override {
        // The cast relies on createListRow building nothing but SampleRow.
        static_cast<SampleRow*>(row)->upload_value(element);
    }
    lumen::RefPtr<lumen::Node> m_table_node;
    int rowsBuilt = 0;
};

// The "enter" track finds the label by its id "t", not by its member name. "enter" starts by
// itself while "pulse" waits to be run, so only "enter" ends up in done. The handler of odd_btn is
// misspelt on purpose, to be a name that SampleLayer doesn't know.
const char* kSample = R"({"root": {"kind": "Layer", "size": [320, 480], "children": [
  {"kind": "Label", "name": "title_ttf", "id": "t", "text": "Home", "pos": [160, 440]},
  {"kind": "Sprite", "name": "bg_sprite", "pos": [160, 240]},
  {"kind": "Button", "name": "back_btn", "size": [60, 30], "pos": [40, 440], "handler": "on_back_click"},
  {"kind": "Button", "name": "odd_btn", "size": [60, 30], "pos": [40, 400], "handler": "on_typo_clikc"}]},
 "timelines": [{"name": "enter", "duration": 0.3, "autoplay": true,
   "tracks": [{"node": "t", "prop": "opacity", "keys": [[0, 0], [0.3, 255]]}]},
   {"name": "pulse", "duration": 0.1}]})";

}  // namespace

class LayoutNodeTest : public EngineTest {
protected:
    // The file names are those that the tests and createListRow pass to the factories. A list test
    // needs two of them: SampleList for the screen and SampleRow for its rows.
    void SetUp() override {
        EngineTest::SetUp();
        writeLayout("SampleLayer", kSample);
        writeLayout("SamplePopup", sample_layouts::popup());
        writeLayout("SampleRow", sample_layouts::listRow());
        writeLayout("SampleList", sample_layouts::listScreen());
    }
    // Gives "row 0" to "row n-1", so an element's text tells its index. With n at 0 the list is
    // empty.
    lumen::Array* names(int n) {
        auto* list = lumen::Array::create();
        for (int i = 0; i < n; ++i) list->append(lumen::String::create("row " + std::to_string(i)));
        return list;
    }
};

TEST_F(LayoutNodeTest, MembersHandlersAndTheAnimationManagerAreBound) {
    auto* screen = buildScreen<SampleLayer>("SampleLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->loaded);
    EXPECT_EQ(screen->m_title->getString(), "Home");
    ASSERT_NE(screen->getAnimationManager(), nullptr);
    EXPECT_EQ(screen->getAnimationManager()->delegate(), screen);
    EXPECT_FALSE(findButton(screen, "on_typo_clikc"));  // an unknown name binds no handler
    // A handler name that isn't known leaves no check line, unlike a member of the wrong kind.
    EXPECT_EQ(log_.checks(), 0u);

    putOnStage(screen);
    EXPECT_TRUE(press(screen, "on_back_click"));
    EXPECT_EQ(screen->backs, 1);
    // Exactly the length of "enter", so its end has been reported by the next line.
    engine().advance(0.3);
    EXPECT_EQ(screen->done, (std::vector<std::string>{"enter"}));
}

TEST_F(LayoutNodeTest, AMemberOfTheWrongKindStaysNullWithOneCheckLine) {
    // The label's name sits on a sprite: the member is null and loading goes on.
    writeLayout("Mistyped", R"({"root": {"kind": "Layer", "children": [
        {"kind": "Sprite", "name": "title_ttf"}, {"kind": "Sprite", "name": "bg_sprite"}]}})");
    // Announced before the layout is read, since the line is logged during the reading. Renaming
    // this file or assignMember would change the text expected here and below.
    log_.expectCheck("LayoutNodeTest.cpp", "assignMember");
    auto* screen = buildScreen<SampleLayer>("Mistyped", "SampleLayer");
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->m_title);
    EXPECT_TRUE(screen->m_bg);
    auto lines = log_.records();
    EXPECT_NE(lines.back().text.find("LayoutNodeTest.cpp function:assignMember line:"), std::string::npos);
}

TEST_F(LayoutNodeTest, FactoriesGiveNullForAnUnreadableFile) {
    EXPECT_EQ(buildScreen<SampleLayer>("NoSuchLayout", "SampleLayer"), nullptr);
    EXPECT_EQ(SampleLayer::openCCBIFileNode("NoSuchLayout", "SampleLayer"), nullptr);
    auto* old = SampleLayer::openCCBIFileNode("SampleLayer", "SampleLayer");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getAnimationManager(), nullptr);  // the older factory keeps none
}

TEST_F(LayoutNodeTest, LeavingTheStageClearsTheManagersDelegate) {
    auto* screen = buildScreen<SampleLayer>("SampleLayer");
    putOnStage(screen);
    // The extra reference keeps the screen alive after it leaves the stage, so that its manager
    // can still be asked for the delegate. It is given back at the end.
    screen->retain();
    screen->detach(false);
    EXPECT_EQ(screen->getAnimationManager()->delegate(), nullptr);
    screen->release();
}

// Lets "open" and then "shine" run out with the popup still in place, and only then presses the
// close button. A popup that went away at the end of just any timeline would fail at the first
// check of its parent.
TEST_F(LayoutNodeTest, OnlyTheCloseTimelineRemovesAPopup) {
    auto* popup = buildScreen<SamplePopup>("SamplePopup");
    putOnStage(popup);
    engine().advance(0.5);  // "open" ended: still there
    popup->runTimeline("shine");
    engine().advance(0.5);
    EXPECT_EQ(popup->parent(), scene());
    EXPECT_TRUE(press(popup, "on_close_click"));
    EXPECT_EQ(popup->parent(), scene());  // until "close" has played
    engine().advance(0.2);
    EXPECT_EQ(scene()->childCount(), 0u);
}

// Presses the same page button twice, with the popup over it and after the popup has closed. The
// first press must fail and leave backs at 0; the second proves that the button itself works.
TEST_F(LayoutNodeTest, APopupSwallowsTouchesMeantForThePageBelow) {
    auto* page = buildScreen<SampleLayer>("SampleLayer");
    putOnStage(page);
    auto* popup = buildScreen<SamplePopup>("SamplePopup");
    putOnStage(popup, scene(), 5);
    EXPECT_FALSE(press(page, "on_back_click"));  // the popup took it
    EXPECT_EQ(page->backs, 0);
    EXPECT_TRUE(press(popup, "on_close_click"));  // its own button still works
    // Lets "close" play to its end; until then the popup is still on the scene above the page.
    engine().advance(0.2);
    EXPECT_TRUE(press(page, "on_back_click"));  // gone: the page works again
    EXPECT_EQ(page->backs, 1);
}

TEST_F(LayoutNodeTest, TheAlertBaseHasADimmerFirst) {
    auto* base = BanMenuPenetrateTouchLayer::create();
    // As the first child, the dimmer lies under whatever a derived alert adds later at the same z.
    // Its black has an alpha of 200 out of 255, so the page below stays faintly visible.
    ASSERT_EQ(base->childCount(), 1u);
    auto* dimmer = dynamic_cast<lumen::ColorLayer*>(base->children()[0]);
    ASSERT_NE(dimmer, nullptr);
    EXPECT_EQ(dimmer->fill(), lumen::Color4B(0, 0, 0, 200));
    EXPECT_EQ(dimmer->contentSize(), engine().director().winSize());
    EXPECT_EQ(base->touchMode(), lumen::Layer::TouchMode::OneByOne);
    EXPECT_TRUE(base->touchEnabled());
}

// The table has 20 rows of 60 in a view 300 high, so five rows are enough. It starts at the end
// with row 19 in view, and offset (0, 0) brings row 0 into view.
TEST_F(LayoutNodeTest, ListScreenBuildsOneRowPerNewCellAndRefreshesReusedOnes) {
    auto* list = buildScreen<SampleList>("SampleList");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableView(), nullptr);
    EXPECT_EQ(list->tableView()->position(), lumen::Point(10, 90));
    EXPECT_EQ(list->tableView()->viewSize(), lumen::Size(300, 300));
    putOnStage(list);
    EXPECT_EQ(list->rowsBuilt, 0);  // an empty list builds no row
    EXPECT_TRUE(liveCells(list->tableView()).empty());

    list->setListArray(names(20));
    list->reloadList();
    int built = list->rowsBuilt;
    EXPECT_EQ(built, 5);  // the five rows in view
    auto* top = dynamic_cast<SampleRow*>(cellRow(list->tableView(), 19));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->m_name->getString(), "row 19");

    // Scroll to the bottom: the cells are reused, each row refreshed in place.
    scrollTo(list->tableView(), lumen::Point(0, 0));
    // One more row is allowed, for a cell that is only partly in view.
    EXPECT_LE(list->rowsBuilt, built + 1);
    auto* bottom = dynamic_cast<SampleRow*>(cellRow(list->tableView(), 0));
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(bottom->m_name->getString(), "row 0");
    // A cell that was given a new row on reuse, on top of its old one, would have two children.
    for (auto* cell : liveCells(list->tableView())) EXPECT_EQ(cell->childCount(), 1u);
}

TEST_F(LayoutNodeTest, GameLayoutFilesOfTheCoreBuild) {
    // Turns from the layouts written by SetUp to the game's own resources, so the names below are
    // found there.
    engine().files().setAssetRoot(GAME_RESOURCES_DIR);
    engine().files().setSearchPaths({"ccbi", "ccbResources"});
    auto* background = buildScreen<BackgroundLayer>("BackgroundLayer");
    ASSERT_NE(background, nullptr);
    EXPECT_NE(findFirst<lumen::Sprite>(background), nullptr);  // the background picture
    auto* animation = buildScreen<AnimationNode>("AnimationNode");
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->getAnimationManager()->running(), "Default Timeline");
    putOnStage(animation);
    engine().advance(0.5);  // it does nothing when the timeline ends
    EXPECT_EQ(animation->getAnimationManager()->running(), "");
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 0u) << dump();

    // This helper builds the node without a class of its own to go by, so the loader is passed in.
    auto* node = UiBuilderUtil::openCCBIFileNode("AnimationNode", "AnimationNode", AnimationNodeLoader::loader());
    EXPECT_NE(dynamic_cast<AnimationNode*>(node), nullptr);
}

// The table is built hidden when the layout is loaded and shown when "enter" ends, at the place
// the placeholder then has in the world. The placeholder sits inside a moved parent, so using its
// own position alone would give the wrong place.
TEST_F(LayoutNodeTest, AHiddenTableIsShownAtThePlaceholdersWorldPosition) {
    class LateList : public SampleList {
    public:
        static LateList* create() { return lumen::createNode<LateList>(); }
        void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override { buildHiddenTable(m_table_node.get()); }
        void onTimelineDone(const std::string&) override { showTableAt(m_table_node.get()); }
    };
    writeLayout("LateList", R"({"root": {"kind": "Layer", "children": [
        {"kind": "Node", "pos": [20, 30], "children": [
          {"kind": "Node", "name": "table_node", "size": [300, 200], "pos": [5, 6], "anchor": [0.5, 0.5]}]}]},
        "timelines": [{"name": "enter", "duration": 0.3, "autoplay": true}]})");
    auto* library = lumen::NodeLoaderLibrary::createDefault();
    // The class is local to this test, so it is registered by hand under the same name that is
    // passed to read.
    library->registerLoader("LateList", lumen::ClassLoader<LateList>::loader());
    auto* reader = lumen::LayoutReader::create(library);
    auto* list = dynamic_cast<LateList*>(reader->read("LateList", "LateList"));
    ASSERT_NE(list, nullptr);
    // Handed over before the list goes on stage, because the end of "enter" is what shows the
    // table.
    list->setAnimationManager(reader->timelines());
    putOnStage(list);
    EXPECT_FALSE(list->tableView()->visible());
    engine().advance(0.3);
    ASSERT_TRUE(list->tableView()->visible());
    EXPECT_EQ(list->tableView()->anchor(), lumen::Point(0.5f, 0.5f));
    lumen::Rect world = list->tableView()->worldBounds();
    // The parent at (20, 30) and the placeholder at (5, 6) add up to (25, 36). The anchor is the
    // middle of a 300 by 200 table, so its corner lies 150 to the left and 100 below, at (-125,
    // -64).
    EXPECT_FLOAT_EQ(world.minX(), 25 - 150);
    EXPECT_FLOAT_EQ(world.minY(), 36 - 100);
}
