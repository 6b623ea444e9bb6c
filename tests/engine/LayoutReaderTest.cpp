/*
 * Feeds small JSON layouts to the layout reader and checks the nodes, bindings, timelines and log
 * lines that come out. A test writes a file, builds a reader from a library of class loaders, and
 * reads the file by name together with the class wanted for its root. The root classes used here
 * record what the reader asks of them, which makes the order of handler, member and loaded calls
 * visible. Damaged, oversized and self-nesting files are covered too; there the log tells what was
 * refused and the returned tree what was kept.
 */
#include <string>
#include <vector>

#include "engine/layout/LayoutReportCollector.h"
#include "support/EngineTest.h"

using lumen::Node;

namespace {

// A layout root that records what the reader does with it.
class Owner : public lumen::Layer, public lumen::LayoutOwner {
public:
    static Owner* create() { return lumen::createNode<Owner>(); }

    lumen::SEL_Control resolveButtonHandler(Ref* target, const std::string& name) override {
        calls.push_back("resolve " + name);
        // Knows a single handler, and only when asked on its own behalf. Null for any other name
        // leaves the button without a handler, but the button is still built.
        if (target == this && name == "on_ok_click") return control_selector(Owner::on_ok_click);
        return nullptr;
    }
    bool assignMember(Ref* target, const std::string& name, Node* node) override {
        calls.push_back("member " + name);
        // The call is logged for any target, but the node is stored only if this object is the
        // target. The stored order is the file order, so tests can pick nodes by index.
        if (target == this) members.emplace_back(name, node);
        return true;
    }
    bool assignCustomProperty(Ref*, const std::string& name, const Json::Value& value) override {
        // Takes one property and only as an integer; false tells the reader that the value was not
        // used.
        if (name != "hight" || !value.isInt()) return false;
        hight = value.asInt();
        return true;
    }
    void onNodeLoaded(Node*, lumen::NodeLoader*) override {
        calls.push_back("loaded");
        // Counted at the moment of the call, so it shows whether the children were already
        // attached then.
        childrenWhenLoaded = childCount();
    }
    // Held by a counted reference, so a test can look at the timelines through the root they were
    // handed to.
    void adoptTimelines(lumen::Timelines* t) override { adopted = t; }
    void on_ok_click(Ref*, unsigned) { ++okClicks; }

    std::vector<std::string> calls;
    std::vector<std::pair<std::string, Node*>> members;
    int hight = 0;
    size_t childrenWhenLoaded = 0;
    int okClicks = 0;
    lumen::RefPtr<lumen::Timelines> adopted;
};

// Behaves like its base class but is a type of its own, so a cast or kindName() shows which class
// the reader built.
class OtherOwner : public Owner {
public:
    static OtherOwner* create() { return lumen::createNode<OtherOwner>(); }
};

// One screen with a case for each binding rule. Members are bound by "name", while the timeline
// track finds its node by "id". "on_missing_click" has no method and "NoSuchClass" no loader,
// "star" sits one level deeper than the other names, and the ColorLayer comes late in the file but
// has the lowest z.
const char* kScreen = R"({"root": {"kind": "Layer", "class": "Owner", "size": [320, 480], "props": {"hight": 960},
  "children": [
    {"kind": "Label", "name": "title_ttf", "id": "t", "text": "Home", "font": "arial.ttf", "fontSize": 14,
     "color": [255, 0, 0], "pos": [160, 440]},
    {"kind": "Button", "name": "one_btn", "title": "OK", "size": [90, 36], "pos": [160, 60],
     "handler": "on_ok_click", "events": [32], "zoomOnTouchDown": false},
    {"kind": "Button", "name": "two_btn", "handler": "on_missing_click"},
    {"kind": "Node", "tag": 1, "visible": false, "opacity": 100, "anchor": [0.5, 0.5], "rotation": 30,
     "scaleX": 2, "children": [{"kind": "Sprite", "tag": 2, "name": "star"}]},
    {"kind": "ColorLayer", "rgba": [0, 0, 0, 200], "size": [10, 20], "z": -1},
    {"kind": "Node", "name": "table_node", "class": "NoSuchClass", "size": [300, 320], "pos": [10, 80]}
  ]},
 "timelines": [{"name": "open", "duration": 0.3, "autoplay": true,
   "tracks": [{"node": "t", "prop": "opacity", "keys": [[0, 0], [0.3, 255]]}]}]})";

}  // namespace

class LayoutReaderTest : public EngineTest {
protected:
    // Each call starts from a new default library, which can already build the plain kinds, and
    // adds the given classes, so what one reader registers is not seen by another.
    lumen::LayoutReader* reader(std::initializer_list<std::pair<const char*, lumen::NodeLoader*>> loaders) {
        auto* library = lumen::NodeLoaderLibrary::createDefault();
        for (const auto& l : loaders) library->registerLoader(l.first, l.second);
        return lumen::LayoutReader::create(library);
    }
};

TEST_F(LayoutReaderTest, BuildsTheTreeAndBindsInFileOrder) {
    writeLayout("HomePageLayer", kScreen);
    auto* r = reader({{"Owner", lumen::ClassLoader<Owner>::loader()}});
    auto* root = dynamic_cast<Owner*>(r->read("HomePageLayer", "Owner"));
    ASSERT_NE(root, nullptr);
    // For a button the handler is resolved before the member is bound, and a failed lookup does
    // not stop the binding. "star" comes before "table_node" because a node's children are read
    // before its next sibling. The loaded call is last.
    EXPECT_EQ(root->calls, (std::vector<std::string>{"member title_ttf", "resolve on_ok_click", "member one_btn",
                                                     "resolve on_missing_click", "member two_btn", "member star",
                                                     "member table_node", "loaded"}));
    EXPECT_EQ(root->childrenWhenLoaded, 6u);  // the whole file was read first
    EXPECT_EQ(root->hight, 960);

    auto* title = dynamic_cast<lumen::Label*>(root->members[0].second);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Home");
    EXPECT_EQ(title->fontName(), "arial.ttf");
    EXPECT_EQ(title->fontSize(), 14);
    EXPECT_EQ(title->color(), lumen::Color3B(255, 0, 0));
    EXPECT_EQ(title->opacity(), 0);  // the autoplay timeline's first key is set at once
    EXPECT_TRUE(title->cascadesOpacity());

    auto* ok = dynamic_cast<lumen::Button*>(root->members[1].second);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->title(), "OK");
    EXPECT_EQ(ok->preferredSize(), lumen::Size(90, 36));
    EXPECT_FALSE(ok->zoomOnTouchDown());
    ok->fire(lumen::kUpInside);
    EXPECT_EQ(root->okClicks, 1);
    EXPECT_FALSE(dynamic_cast<lumen::Button*>(root->members[2].second)->hasHandler());

    Node* group = root->childByTag(1);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->visible());
    EXPECT_EQ(group->opacity(), 100);
    EXPECT_EQ(group->rotation(), 30);
    EXPECT_EQ(group->scaleX(), 2);
    // A named node below another node is bound to the root of the file, not to its direct parent.
    EXPECT_EQ(group->childByTag(2), root->members[3].second);
    // The children are kept in z order and not in file order, so the layer written fifth is found
    // first. The fourth number of "rgba" becomes its opacity.
    EXPECT_EQ(root->children()[0]->kindName(), "ColorLayer");  // z -1 first
    EXPECT_EQ(root->children()[0]->opacity(), 200);
    // A class without a loader costs only a log line: the node is built from its kind and keeps
    // its name, size and place.
    EXPECT_EQ(root->members[4].second->contentSize(), lumen::Size(300, 320));
    EXPECT_TRUE(log_.contains("class NoSuchClass has no loader"));
}

TEST_F(LayoutReaderTest, OneFileReadAsSeveralClasses) {
    writeLayout("BattleLoseLayernew", kScreen);
    auto* r = reader(
        {{"Owner", lumen::ClassLoader<Owner>::loader()}, {"OtherOwner", lumen::ClassLoader<OtherOwner>::loader()}});
    // The name works with or without the ".ccbi" ending. The class passed to read() decides the
    // type of the root, even though the file itself says "Owner".
    EXPECT_EQ(r->read("BattleLoseLayernew.ccbi", "OtherOwner")->kindName(), "OtherOwner");
    EXPECT_EQ(r->read("BattleLoseLayernew", "Owner")->kindName(), "Owner");
    // An unregistered class falls back to the root's kind.
    EXPECT_EQ(reader({})->read("BattleLoseLayernew", "Unknown")->kindName(), "Layer");
}

TEST_F(LayoutReaderTest, MissingOrBrokenFilesGiveNullAndOneErrorLine) {
    writeLayout("broken", "{\"root\": [");
    writeLayout("rootless", "{\"timelines\": []}");
    // Children nested 600 deep (1,200 levels of JSON).
    std::string deep = R"({"root": )";
    for (int i = 0; i < 600; ++i) deep += R"({"kind": "Node", "children": [)";
    for (int i = 0; i < 600; ++i) deep += "]}";
    writeLayout("deep", deep + "}");
    // Five ways to fail: no such file, text that is not valid JSON, no root, a name that leads out
    // of the folder, and nesting that is too deep. The log is cleared for each name, so one error
    // line is expected from each.
    for (const char* name : {"absent", "broken", "rootless", "../escape", "deep"}) {
        SCOPED_TRACE(name);
        log_.clear();
        EXPECT_EQ(reader({})->read(name, "Owner"), nullptr);
        EXPECT_EQ(log_.count(lumen::LogLevel::Error), 1u);
    }
}

TEST_F(LayoutReaderTest, ValuesOfTheWrongKindAreRefusedByNameAndTheRestIsRead) {
    // Elements and values of the wrong kind where objects, lists, numbers,
    // texts and flags belong; the good child and the good timeline stay.
    writeLayout("odd", R"({"root": {"kind": "Node", "children": [1, {"kind": "Sprite", "pos": "a", "tag": 1.5,
        "children": {"k": 3}, "props": 4, "name": 5, "visible": "no", "color": [1, "x", 3]},
        {"kind": "Node", "tag": 7, "pos": [3, 4]}]},
        "timelines": ["", {"name": "t", "autoplay": "yes", "tracks": [2, {"node": 3}], "callbacks": 3,
        "duration": 1}, {"name": "good", "duration": 1}]})");
    lumen::Node* root = reader({})->read("odd", "Owner");
    ASSERT_NE(root, nullptr);
    // The number 1 in the list builds no node, so two of three entries remain. From here on tree
    // positions are one lower than file positions: the sprite is child 0 in the tree but
    // children[1] in the messages.
    ASSERT_EQ(root->children().size(), 2u);
    lumen::Node* odd = root->children().at(0);
    // A refused value leaves the node's default in place. The tag 1.5 is neither rounded nor cut
    // to 1.
    EXPECT_EQ(odd->tag(), lumen::Node::create()->tag());  // the default
    EXPECT_TRUE(odd->visible());
    EXPECT_EQ(root->children().at(1)->tag(), 7);
    EXPECT_EQ(root->children().at(1)->position(), lumen::Point(3, 4));
    // Each message gives the file and the path of the value, counted as in the file, so an author
    // can find the spot. An entry that is refused does not shift the numbers after it.
    for (const char* refused : {
             "odd.ccbi: root.children[0] is not an object",
             "odd.ccbi: root.children[1].pos is not a pair of numbers",
             "odd.ccbi: root.children[1].tag is not a 32-bit integer",
             "odd.ccbi: root.children[1].children is not a list",
             "odd.ccbi: root.children[1].props is not an object",
             "odd.ccbi: root.children[1].name is not a text",
             "odd.ccbi: root.children[1].visible is not true or false",
             "odd.ccbi: root.children[1].color is not three numbers",
             "odd.ccbi: .timelines[0] is not an object",
             "odd.ccbi: .timelines[1].tracks[0] is not an object",
             "odd.ccbi: .timelines[1].callbacks is not a list",
             "odd.ccbi: .timelines[1].autoplay is not true or false",
         }) {
        EXPECT_TRUE(log_.contains(refused)) << refused;
    }
}

TEST_F(LayoutReaderTest, ATimelineOfTheWrongTypeInTheLoginLayoutIsRefusedNotFatal) {
    // Twenty-eight bytes that used to end the game at launch.
    writeLayout("login", R"({"root":{},"timelines":[""]})");
    // An empty root object is enough for a node, so only the bad timeline entry is dropped and the
    // read succeeds.
    EXPECT_NE(reader({})->read("login", "Owner"), nullptr);
    EXPECT_TRUE(log_.contains("login.ccbi: .timelines[0] is not an object"));
}

TEST_F(LayoutReaderTest, KeyTimesOutsideTheTimelineAreLeftOut) {
    // The first timeline shows that a time slightly past the end, 1.01 for a duration of 1, is
    // still accepted, while 1.1 in the second is not.
    writeLayout("keys", R"({"root": {"kind": "Node", "children": [{"kind": "Node", "id": "n"}]},
        "timelines": [
         {"name": "fine", "duration": 1, "callbacks": [[1.01, "end"]],
          "tracks": [{"node": "n", "prop": "opacity", "keys": [[0, 0], [1.01, 255]]}]},
         {"name": "far", "duration": 1, "callbacks": [[-1, "a"], [9e12, "b"], [1.1, "c"]],
          "tracks": [{"node": "n", "prop": "opacity",
                      "keys": [[-9e12, 0], [9e12, 255], [-0.001, 1], [1.1, 2], ["x", 3], [0.5, 128]]}]},
         {"name": "long", "duration": 9e12}, {"name": "backwards", "duration": -1}]})");
    lumen::LayoutReader* layout = reader({});
    ASSERT_NE(layout->read("keys", "Owner"), nullptr);
    lumen::Timelines* timelines = layout->timelines();
    EXPECT_TRUE(timelines->has("fine"));
    EXPECT_TRUE(timelines->has("far"));
    // A bad duration costs the whole timeline, whereas a bad key or callback time costs only that
    // entry, so "far" is still there.
    EXPECT_FALSE(timelines->has("long"));
    EXPECT_FALSE(timelines->has("backwards"));
    // The three are all the callbacks of "far"; the five are its keys except the one at 0.5, with
    // the text "x" among them; the two are the durations 9e12 and -1. "fine" adds none.
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 3u + 5u + 2u);  // callbacks, keys, durations
    // The one key left plays without overflow.
    lumen::Node* root = timelines->root();
    putOnStage(root);
    ASSERT_TRUE(timelines->play("far"));
    // Runs to the end of the timeline, past the key at 0.5, so the opacity rests on that key's
    // value.
    advance(1.0);
    EXPECT_EQ(root->children().at(0)->opacity(), 128);
}

TEST_F(LayoutReaderTest, FilesThatFanOutStopAtTheNodeBudget) {
    // Six children naming their own file: about 6^8 reads without a bound.
    std::string children;
    for (int i = 0; i < 6; ++i) children += std::string(i ? "," : "") + R"({"kind": "File", "file": "Fan"})";
    writeLayout("Fan", R"({"root": {"kind": "Node", "children": [)" + children + "]}}");
    // Going over the node budget makes the whole read fail; no half-built tree is returned.
    EXPECT_EQ(reader({})->read("Fan", "Node"), nullptr);
    EXPECT_TRUE(log_.contains("Fan.ccbi builds more than 10000 nodes: not built"));
    // The first branch goes down to the nesting limit before the node count is used up, so both
    // limits are met in one read.
    EXPECT_TRUE(log_.contains("nested too deep"));
    // Thousands of places in this tree hit a limit, but each kind of message is written only once,
    // which keeps the log readable.
    EXPECT_EQ(log_.count(lumen::LogLevel::Error), 2u);  // each reported once
}

TEST_F(LayoutReaderTest, NestedFilesBindToTheirOwnRoot) {
    writeLayout("TeamCard", R"({"root": {"kind": "Node", "size": [80, 100], "tag": 5,
        "children": [{"kind": "Sprite", "name": "card_sprite", "tag": 2, "children": [{"kind": "Node", "tag": 3}]}]},
        "timelines": [{"name": "flip", "duration": 0.2}]})");
    writeLayout("Team", R"({"root": {"kind": "Layer",
        "children": [{"kind": "File", "file": "TeamCard", "class": "OtherOwner", "name": "m_pCard",
                      "pos": [60, 300], "scale": 0.5, "tag": 7}]}})");
    auto* r = reader(
        {{"Owner", lumen::ClassLoader<Owner>::loader()}, {"OtherOwner", lumen::ClassLoader<OtherOwner>::loader()}});
    auto* root = dynamic_cast<Owner*>(r->read("Team", "Owner"));
    ASSERT_NE(root, nullptr);
    // Only "m_pCard" reaches the outer root. The names inside the nested file belong to that
    // file's own root, so "card_sprite" is missing here and turns up in the card's list below.
    ASSERT_EQ(root->members.size(), 1u);
    auto* card = dynamic_cast<OtherOwner*>(root->members[0].second);
    ASSERT_NE(card, nullptr);
    // Position, scale and class come from the File entry and are applied to the root of the nested
    // file.
    EXPECT_EQ(card->position(), lumen::Point(60, 300));
    EXPECT_EQ(card->scaleX(), 0.5f);
    EXPECT_EQ(card->tag(), 7);  // the File node's own tag wins
    ASSERT_EQ(card->members.size(), 1u);
    EXPECT_EQ(card->members[0].first, "card_sprite");
    EXPECT_NE(findByTagPath(card, {2, 3}), nullptr);
    // The nested file's timelines go to the nested root and not to the outer one, so each root can
    // play its own.
    ASSERT_TRUE(card->adopted);
    EXPECT_TRUE(card->adopted->has("flip"));
}

TEST_F(LayoutReaderTest, TheReportNamesEachFilesMembersAndWhatItsRootLeftUnresolved) {
    writeLayout("TeamCard", R"({"root": {"kind": "Node", "children": [{"kind": "Sprite", "name": "card_sprite"}]}})");
    writeLayout("Team", R"({"root": {"kind": "Layer", "children": [
        {"kind": "Button", "name": "ok_btn", "handler": "on_ok_click"},
        {"kind": "Button", "handler": "on_missing_click", "menuHandler": "on_menu_click"},
        {"kind": "File", "file": "TeamCard", "class": "OtherOwner", "name": "m_pCard"}]},
        "timelines": [{"name": "open", "duration": 0.1, "callbacks": [[0.1, "call_back_end"]]}]})");
    auto* r = reader(
        {{"Owner", lumen::ClassLoader<Owner>::loader()}, {"OtherOwner", lumen::ClassLoader<OtherOwner>::loader()}});
    // Two collectors are alive at once during the read; the outer one must stay empty because the
    // inner one is newer.
    lumen::LayoutReportCollector outer;
    std::vector<lumen::LayoutFileReport> collected;
    Node* root = nullptr;
    {
        lumen::LayoutReportCollector inner;  // the newest collector takes the reports
        root = r->read("Team", "Owner");
        // Copied out before the inner collector goes out of scope, as the checks below still need
        // the reports.
        collected = inner.reports();
    }
    EXPECT_TRUE(outer.reports().empty());
    ASSERT_NE(root, nullptr);
    // Joins name and kind, as in "ok_btn Button", so one comparison covers which names were bound,
    // in what order, and to which kind of node.
    auto names = [](const lumen::LayoutFileReport& file) {
        std::vector<std::string> out;
        for (const auto& member : file.members) out.push_back(member.name + " " + member.node->kindName());
        return out;
    };
    ASSERT_EQ(r->report().size(), 2u);  // the file, then the one nested in it
    ASSERT_EQ(collected.size(), 2u);    // once each
    // The outer file is listed first even though the nested one is read in the middle of it.
    const lumen::LayoutFileReport& team = r->report()[0];
    EXPECT_EQ(team.file, "Team.ccbi");
    EXPECT_EQ(team.rootClass, "Owner");
    EXPECT_EQ(team.root.get(), root);
    EXPECT_EQ(names(team), (std::vector<std::string>{"ok_btn Button", "m_pCard OtherOwner"}));
    // Names from "handler" and "menuHandler" land in the same list, while timeline callbacks are
    // kept in a list of their own. "on_ok_click" was resolved and is therefore absent.
    EXPECT_EQ(team.unresolvedHandlers, (std::vector<std::string>{"on_missing_click", "on_menu_click"}));
    EXPECT_EQ(team.unresolvedCallbacks, std::vector<std::string>{"call_back_end"});
    const lumen::LayoutFileReport& card = collected[1];
    EXPECT_EQ(card.file, "TeamCard.ccbi");
    EXPECT_EQ(card.rootClass, "OtherOwner");
    // The nested report points at the very node that the outer root got as its second member,
    // which is how the two reports can be linked.
    EXPECT_EQ(card.root.get(), static_cast<Owner*>(root)->members[1].second);
    EXPECT_EQ(names(card), std::vector<std::string>{"card_sprite Sprite"});
    EXPECT_TRUE(card.unresolvedHandlers.empty() && card.unresolvedCallbacks.empty());
}

TEST_F(LayoutReaderTest, AFileThatNestsItselfStops) {
    writeLayout("Loop", R"({"root": {"kind": "Node", "children": [{"kind": "File", "file": "Loop"}]}})");
    // The nesting limit only leaves out the reference that goes too deep; what was built above it
    // is still returned, unlike a file that exceeds the node budget.
    EXPECT_NE(reader({})->read("Loop", "Node"), nullptr);
    EXPECT_TRUE(log_.contains("nested too deep"));
}

TEST_F(LayoutReaderTest, AutoplayEndsAtALaterStepOnTheStage) {
    // Both root and timeline delegate, so the object built by the reader can record the end of its
    // own timeline.
    class Watcher : public Owner, public lumen::TimelineDelegate {
    public:
        static Watcher* create() { return lumen::createNode<Watcher>(); }
        void onTimelineDone(const std::string& name) override { done.push_back(name); }
        std::vector<std::string> done;
    };
    writeLayout("Auto", R"({"root": {"kind": "Layer"}, "timelines": [
        {"name": "idle", "duration": 1}, {"name": "enter", "duration": 0, "autoplay": true}]})");
    auto* r = reader({{"Watcher", lumen::ClassLoader<Watcher>::loader()}});
    // Held by a counted reference because engine time passes below while the root has no parent
    // that would keep it.
    lumen::RefPtr<Watcher> keep = dynamic_cast<Watcher*>(r->read("Auto", "Watcher"));
    Watcher* root = keep.get();
    ASSERT_NE(root, nullptr);
    lumen::RefPtr<lumen::Timelines> manager = r->timelines();  // kept, as the factory does
    manager->setDelegate(root);
    // A timeline of zero length is still running right after the read. Its end is not reported
    // during the read, so a delegate set only now does not miss it.
    EXPECT_EQ(r->timelines()->running(), "enter");
    engine().advance(0.5);
    EXPECT_TRUE(root->done.empty());  // not on the stage: the manager waits
    putOnStage(root);
    // No time needs to pass: with a duration of 0, a step of zero seconds on the stage is enough
    // to finish it.
    engine().step(0);
    EXPECT_EQ(root->done, (std::vector<std::string>{"enter"}));
}
