/*
 * Checks that layout files and the classes built from them agree on the names of members, handlers
 * and callbacks. An entry is built while a collector records the files it reads; each recorded
 * file is then compared with the bindings the probe lists for that file's root, and disagreements
 * come back as lines of text. The fixture tests feed this checker a small screen and card written
 * on the spot, changed in one place per case. The parameterised test runs it over the registered
 * classes with the packaged files, and the last test compares loader lines in the game's headers
 * with the registry.
 */
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "LayoutNode.h"
#include "LayoutProbe.h"
#include "LayoutRegistry.h"
#include "engine/layout/LayoutReportCollector.h"
#include "support/EngineTest.h"
#include "support/GameTest.h"

namespace {

using Kind = LayoutProbe::Kind;

// Returns a reference to a static so that the choice between `shared` and an empty list in
// layoutFaults copies nothing and the reference stays valid.
const std::vector<LayoutProbe::Binding>& none() {
    static const std::vector<LayoutProbe::Binding> empty;
    return empty;
}

// Kind and name must both match, so a handler cannot stand in for a member of the same name. The
// result points into the given vector and is good only while that vector lives unchanged; null
// means not bound.
const LayoutProbe::Binding* findBinding(const std::vector<LayoutProbe::Binding>& bindings, Kind kind,
                                        const std::string& name) {
    for (const auto& binding : bindings) {
        if (binding.kind == kind && binding.name == name) return &binding;
    }
    return nullptr;
}

// Compares names alone. A node with the right name but the wrong kind counts as present here, so
// it yields one fault from the kind check and not a second one for being missing.
bool fileHasMember(const lumen::LayoutFileReport& file, const std::string& name) {
    for (const auto& member : file.members) {
        if (member.name == name) return true;
    }
    return false;
}

// What one file and the class of its root disagree on. A name in a file is
// offered to that file's root only (a nested file's names to the nested
// root), so it must be bound by that root's class, or, for a file that
// several classes are built from, by one of the others (`shared`).
void addFaults(const lumen::LayoutFileReport& file, const std::vector<LayoutProbe::Binding>& shared,
               std::vector<std::string>& faults) {
    // The class comes from the root that was really built, not from the registry entry: the same
    // file gives "CheckedScreen.ccbi as CheckedBoard: " when the board is built from it.
    const std::string where = file.file + " as " + file.root->kindName() + ": ";
    // Held in a local because findBinding hands out pointers into it in the loop over the file's
    // members.
    std::vector<LayoutProbe::Binding> bindings = LayoutProbe::bindingsOf(file.root.get());
    for (const auto& binding : bindings) {
        // Handler bindings and callback bindings are passed over: a class may resolve a name its
        // file does not use. With the button's handler misspelt as "on_back_clikc", the unused
        // "on_back_click" adds no fault of its own.
        if (binding.kind == Kind::Member && !fileHasMember(file, binding.name)) {
            faults.push_back(where + "binds member \"" + binding.name + "\" (" + binding.type +
                             "), which the file lacks");
        }
    }
    for (const auto& member : file.members) {
        const LayoutProbe::Binding* binding = findBinding(bindings, Kind::Member, member.name);
        if (binding == nullptr) {
            // The other classes excuse a name here, whatever the type they bind it as; the kind is
            // compared with the binding of the root's own class alone.
            if (findBinding(shared, Kind::Member, member.name) != nullptr) continue;
            faults.push_back(where + "no class binds member \"" + member.name + "\"");
        } else if (!binding->accepts(member.node.get())) {
            // For a nested file the node is the root built from it, so the text names its class,
            // as in "is a CheckedCard, bound as lumen::Sprite".
            faults.push_back(where + "member \"" + member.name + "\" is a " + member.node->kindName() + ", bound as " +
                             binding->type);
        }
    }
    // Unresolved names are faults even when another class of the same file resolves them; `shared`
    // covers members alone. Each class built from a file has to resolve that file's handlers and
    // callbacks itself.
    for (const auto& name : file.unresolvedHandlers) faults.push_back(where + "no handler \"" + name + "\"");
    for (const auto& name : file.unresolvedCallbacks) faults.push_back(where + "no callback \"" + name + "\"");
}

// Builds the entry the way the game does and lists every fault of the files
// it read (its own and the nested ones). `shared`: what the other classes
// built from the entry's own file bind.
std::vector<std::string> layoutFaults(const LayoutRegistry::Entry& entry,
                                      const std::vector<LayoutProbe::Binding>& shared = {}) {
    // Has to exist before the build, since it gathers the reports of the files read during its
    // lifetime.
    lumen::LayoutReportCollector reads;
    // Needed afterwards just as an address, to tell the report of the entry's own file from those
    // of nested files.
    lumen::Node* built = entry.build();
    // The rest is skipped, as there is no root to compare. This text takes the file name from the
    // entry, so it has no ".ccbi", unlike the texts of addFaults.
    if (built == nullptr) return {entry.file + ": " + entry.className + " cannot be built from it"};
    std::vector<std::string> faults;
    // Nested files get the empty list: what other classes of the outer file bind must not excuse a
    // name inside a nested one.
    for (const auto& file : reads.reports()) addFaults(file, file.root.get() == built ? shared : none(), faults);
    return faults;
}

// The bindings of the other registered classes built from the same file,
// read as the same class name.
std::vector<LayoutProbe::Binding> bindingsOfOthers(const LayoutRegistry::Entry& entry) {
    std::vector<LayoutProbe::Binding> bindings;
    for (const LayoutRegistry::Entry& other : LayoutRegistry::entries()) {
        // Leaves out the entry's own class, whose bindings addFaults reads from the built root,
        // and entries that read another file or read this one under a different class name.
        if (other.className == entry.className || other.file != entry.file || other.readAs != entry.readAs) continue;
        lumen::RefPtr<lumen::Node> node = other.build();
        // The same name may come in several times. That does no harm, as the list is searched for
        // the presence of a name.
        for (const auto& binding : LayoutProbe::bindingsOf(node.get())) bindings.push_back(binding);
    }
    return bindings;
}

// --- a small screen in the game's pattern that nests a card

class CheckedCard : public LayoutNode<CheckedCard, lumen::Node> {
public:
    LAYOUT_CREATE(CheckedCard)
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("name_ttf", lumen::Label, m_name);
        return true;
    }
    lumen::RefPtr<lumen::Label> m_name;
};
// Yields the CheckedCardLoader that the screen registers, so it has to stand before CheckedScreen.
// The header scan at the end of this file does not see it, as it reads .h files only.
LAYOUT_LOADER(CheckedCard)

class CheckedScreen : public LayoutNode<CheckedScreen, lumen::Layer> {
public:
    LAYOUT_CREATE(CheckedScreen)
    static void registerNestedLoaders(lumen::NodeLoaderLibrary* library) {
        // The string must equal the "class" value of the File node in kCard; that is how the
        // nested root becomes a CheckedCard.
        library->registerLoader("CheckedCard", CheckedCardLoader::loader());
    }
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        // The type is reported as it is written here: the expected faults and the probe's list
        // contain "lumen::Label" with its namespace. The order of these lines is also the order in
        // which the probe lists them.
        LAYOUT_MEMBER("title_ttf", lumen::Label, m_title);
        LAYOUT_MEMBER("icon_sprite", lumen::Sprite, m_icon);
        LAYOUT_MEMBER("m_pCard", CheckedCard, m_card);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", CheckedScreen::on_back_click);
        return nullptr;
    }
    lumen::SEL_CallFuncN resolveCallback(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_CALLBACK("call_back_end", CheckedScreen::call_back_end);
        return nullptr;
    }
    // The checks ask whether the names resolve to a method, so empty bodies are enough.
    void on_back_click(lumen::Ref*, unsigned) {}
    void call_back_end(lumen::Node*) {}

    lumen::RefPtr<lumen::Label> m_title;
    lumen::RefPtr<lumen::Sprite> m_icon;
    lumen::RefPtr<CheckedCard> m_card;
};

// A second class built from the screen's file that binds none of its members.
class CheckedBoard : public LayoutNode<CheckedBoard, lumen::Layer> {
public:
    // With no assignMember of its own, the board gives the probe no member bindings. It still
    // resolves the screen's handler and callback, because those cannot be covered by another
    // class.
    LAYOUT_CREATE(CheckedBoard)
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", CheckedBoard::on_back_click);
        return nullptr;
    }
    lumen::SEL_CallFuncN resolveCallback(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_CALLBACK("call_back_end", CheckedBoard::call_back_end);
        return nullptr;
    }
    void on_back_click(lumen::Ref*, unsigned) {}
    void call_back_end(lumen::Node*) {}
};

// Names the screen's file and class name but builds a board, which makes two classes share one
// file. The factory's name is text for messages; the lambda makes the actual call.
const LayoutRegistry::Entry kCheckedBoard = {
    "CheckedBoard", "CheckedScreen", "CheckedScreen", "createCCBNodeAndAnmitionmanage",
    []() -> lumen::Node* { return CheckedBoard::createCCBNodeAndAnmitionmanage("CheckedScreen", "CheckedScreen"); }};

const LayoutRegistry::Entry kCheckedScreen = {
    "CheckedScreen", "CheckedScreen", "CheckedScreen", "createCCBNodeAndAnmitionmanage",
    []() -> lumen::Node* { return CheckedScreen::createCCBNodeAndAnmitionmanage("CheckedScreen", "CheckedScreen"); }};

// Child nodes from which the cases put files together. Leaving one out or replacing it causes one
// known fault.
const char* const kTitle = R"({"kind": "Label", "name": "title_ttf"})";
const char* const kIcon = R"({"kind": "Sprite", "name": "icon_sprite"})";
const char* const kBack = R"({"kind": "Button", "size": [60, 30], "handler": "on_back_click"})";
// "class" selects the loader for the nested root, while "name" belongs to the outer file and is
// offered to the screen, not to the card.
const char* const kCard = R"({"kind": "File", "file": "CheckedCard", "class": "CheckedCard", "name": "m_pCard"})";
const char* const kCardName = R"({"kind": "Label", "name": "name_ttf"})";

std::string joined(const std::vector<std::string>& nodes) {
    std::string list;
    // The parentheses matter, since + binds tighter than ?:. An empty vector gives an empty
    // string, so the file gets "children": [].
    for (const auto& node : nodes) list += (list.empty() ? "" : ", ") + node;
    return list;
}

// The screen's file: its children and a timeline with one callback.
std::string screenFile(const std::vector<std::string>& children, const std::string& callback) {
    // The JSON quotes around the callback's name sit at the end of one raw string and the start of
    // the next, giving [[0.1, "call_back_end"]].
    return R"({"root": {"kind": "Layer", "children": [)" + joined(children) +
           R"(]}, "timelines": [{"name": "open", "duration": 0.1, "callbacks": [[0.1, ")" + callback + R"("]]}]})";
}

std::string cardFile(const std::vector<std::string>& children) {
    return R"({"root": {"kind": "Node", "children": [)" + joined(children) + "]}}";
}

}  // namespace

using LayoutFaultsTest = EngineTest;

// The first case is complete and has no faults; the others differ from it in one place and expect
// one fault. Comparing whole lists also shows that a mistake does not bring a second message with
// it.
TEST_F(LayoutFaultsTest, EachDisagreementOfAFileAndItsClassIsFound) {
    const std::string screen = "CheckedScreen.ccbi as CheckedScreen: ";
    const std::string card = "CheckedCard.ccbi as CheckedCard: ";
    struct Case {
        const char* what;
        std::vector<std::string> screenChildren;
        std::string callback;
        std::vector<std::string> cardChildren;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"a file that gives the class everything", {kTitle, kIcon, kBack, kCard}, "call_back_end", {kCardName}, {}},
        {"a member the class binds is missing",
         {kTitle, kBack, kCard},
         "call_back_end",
         {kCardName},
         {screen + "binds member \"icon_sprite\" (lumen::Sprite), which the file lacks"}},
        {"a member of the wrong kind",
         {R"({"kind": "Sprite", "name": "title_ttf"})", kIcon, kBack, kCard},
         "call_back_end",
         {kCardName},
         {screen + "member \"title_ttf\" is a Sprite, bound as lumen::Label"}},
        {"a nested file in place of a sprite",
         {kTitle, R"({"kind": "File", "file": "CheckedCard", "class": "CheckedCard", "name": "icon_sprite"})", kBack,
          kCard},
         "call_back_end",
         {kCardName},
         {screen + "member \"icon_sprite\" is a CheckedCard, bound as lumen::Sprite"}},
        {"a handler name the class does not resolve",
         {kTitle, kIcon, R"({"kind": "Button", "handler": "on_back_clikc"})", kCard},
         "call_back_end",
         {kCardName},
         {screen + "no handler \"on_back_clikc\""}},
        {"a callback name the class does not resolve",
         {kTitle, kIcon, kBack, kCard},
         "call_back_ned",
         {kCardName},
         {screen + "no callback \"call_back_ned\""}},
        {"a member name no class binds",
         {kTitle, kIcon, kBack, kCard, R"({"kind": "Node", "name": "table_node"})"},
         "call_back_end",
         {kCardName},
         {screen + "no class binds member \"table_node\""}},
        {"the nested file lacks its class's member",
         {kTitle, kIcon, kBack, kCard},
         "call_back_end",
         {},
         {card + "binds member \"name_ttf\" (lumen::Label), which the file lacks"}},
        {"the nested file names what its class does not bind",
         {kTitle, kIcon, kBack, kCard},
         "call_back_end",
         {kCardName, R"({"kind": "Label", "name": "level_ttf"})"},
         {card + "no class binds member \"level_ttf\""}},
        {"the outer file names a member only the nested class binds",
         {kTitle, kIcon, kBack, kCard, kCardName},
         "call_back_end",
         {kCardName},
         {screen + "no class binds member \"name_ttf\""}},
    };
    // Binding a node of the wrong kind is a broken contract of the class's
    // own binding line, once in each of the two wrong-kind cases.
    log_.expectCheck("LayoutRegistryTest.cpp", "assignMember", 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeLayout("CheckedScreen", screenFile(c.screenChildren, c.callback));
        writeLayout("CheckedCard", cardFile(c.cardChildren));
        // The cases reuse the same two file names, so without this a case could be built from the
        // content cached for the one before.
        engine().files().purgeCache();
        EXPECT_EQ(layoutFaults(kCheckedScreen), c.faults);
    }
}

TEST_F(LayoutFaultsTest, AFileOfTwoClassesNeedsEachNameBoundByOneOfThem) {
    lumen::RefPtr<CheckedScreen> screen = CheckedScreen::create();
    // The screen is made without a file, as the probe needs an object and not its nodes.
    const std::vector<LayoutProbe::Binding> screenBinds = LayoutProbe::bindingsOf(screen.get());
    const std::string board = "CheckedScreen.ccbi as CheckedBoard: ";

    writeLayout("CheckedScreen", screenFile({kTitle, kIcon, kBack}, "call_back_end"));
    EXPECT_EQ(layoutFaults(kCheckedBoard, screenBinds), std::vector<std::string>{});
    // The file names two members, title_ttf and icon_sprite; the button has no name. That makes
    // two faults, and the handler and callback add none.
    EXPECT_EQ(layoutFaults(kCheckedBoard).size(), 2u);  // alone, the board binds neither

    writeLayout("CheckedScreen", screenFile({kTitle, kIcon, kBack, kCard, R"({"kind": "Node", "name": "table_node"})"},
                                            "call_back_end"));
    engine().files().purgeCache();
    // m_pCard is excused because the screen binds it, which leaves table_node as the one name that
    // neither class knows.
    EXPECT_EQ(layoutFaults(kCheckedBoard, screenBinds),
              std::vector<std::string>{board + "no class binds member \"table_node\""});
}

TEST_F(LayoutFaultsTest, AClassWhoseFileIsMissingCannotBeBuilt) {
    // No layout is written in this test, so the build returns null and the list holds that single
    // fault.
    EXPECT_EQ(layoutFaults(kCheckedScreen),
              std::vector<std::string>{"CheckedScreen: CheckedScreen cannot be built from it"});
}

TEST_F(LayoutFaultsTest, TheProbeListsEveryBindingLineAndBindsNothing) {
    lumen::RefPtr<CheckedScreen> screen = CheckedScreen::create();
    std::vector<std::string> lines;
    for (const auto& binding : LayoutProbe::bindingsOf(screen.get())) {
        const char* kind = binding.kind == Kind::Member    ? "member "
                           : binding.kind == Kind::Handler ? "handler "
                                                           : "callback ";
        // Handlers and callbacks have an empty type, and the condition keeps a trailing space out
        // of their lines.
        lines.push_back(kind + binding.name + (binding.type.empty() ? "" : " " + binding.type));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"member title_ttf lumen::Label", "member icon_sprite lumen::Sprite",
                                               "member m_pCard CheckedCard", "handler on_back_click",
                                               "callback call_back_end"}));
    // The member is still null after probing, and the log shows no failed check from the binding
    // lines, so listing the bindings left the object as it was.
    EXPECT_FALSE(screen->m_title);
    EXPECT_EQ(log_.checks(), 0u);
    EXPECT_TRUE(LayoutProbe::bindingsOf(lumen::Node::create()).empty());  // not a layout class
}

// Every registered class, built from the packaged files as the game builds it
// at each frame size (the start-up picks the resources and the search paths).
class PackagedLayoutsTest : public GameTest, public testing::WithParamInterface<lumen::Size> {};

TEST_P(PackagedLayoutsTest, EveryRegisteredClassAgreesWithItsLayoutFile) {
    // Launching comes before the entries are built, because the frame size decides which resources
    // and search paths they read.
    launch(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
    // With an empty registry the loop would check nothing and the test would pass.
    ASSERT_FALSE(LayoutRegistry::entries().empty());
    for (const LayoutRegistry::Entry& entry : LayoutRegistry::entries()) {
        SCOPED_TRACE(entry.className + " by " + entry.factory + "(\"" + entry.file + "\", \"" + entry.readAs + "\")");
        // The argument is evaluated before layoutFaults starts its collector, so the files read
        // while building the other classes do not appear among this entry's reports.
        EXPECT_EQ(layoutFaults(entry, bindingsOfOthers(entry)), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, PackagedLayoutsTest, testing::Values(lumen::Size(320, 480), lumen::Size(640, 960)),
                         [](const testing::TestParamInfo<lumen::Size>& info) {
                             // The casts keep the suffix to digits and an x, such as 320x480;
                             // gtest does not accept a decimal point in a test name.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

// Goes from headers to registry only: a registered class that has no loader line is not reported
// here.
TEST(LayoutRegistryTest, EveryClassWithALoaderIsRegistered) {
    std::set<std::string> registered;
    for (const LayoutRegistry::Entry& entry : LayoutRegistry::entries()) registered.insert(entry.className);
    const std::string marker = "LAYOUT_LOADER(";
    size_t loaders = 0;
    for (const auto& item : std::filesystem::recursive_directory_iterator(GAME_RESOURCES_DIR "/../Classes")) {
        if (item.path().extension() != ".h") continue;
        std::ifstream source(item.path());
        for (std::string line; std::getline(source, line);) {
            // The marker has to start the line, so a #define of the macro or an indented use does
            // not count.
            if (line.compare(0, marker.size(), marker) != 0) continue;
            // The marker has 14 characters. In "LAYOUT_LOADER(CheckedCard)" the closing
            // parenthesis is at index 25, so 25 - 14 = 11 characters are taken: "CheckedCard".
            std::string name = line.substr(marker.size(), line.find(')') - marker.size());
            ++loaders;
            EXPECT_EQ(registered.count(name), 1u)
                << name << " (" << item.path().string() << ") has no LAYOUT_REGISTER line";
        }
    }
    // Fails when the scan meets no loader line at all, which would otherwise pass without a
    // comparison.
    EXPECT_GT(loaders, 0u);
}
