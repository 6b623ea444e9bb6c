#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace lumen {
class Engine;
class Node;
}  // namespace lumen

// One step of a scripted walk through the game, as a player would take it:
// once the step's screen shows (and its control is there and visible), it
// presses a button with a real touch at the button's place, swipes across
// the screen or from one node onto another, types into an edit box, or only
// waits for the screen. In the game it also waits for a page or popup to
// show or to go, for a node anywhere on the screen to go, lets the clock
// run, reads labels (their texts go into the step's report line) and checks
// that a locked control cannot be pressed. A step may be skipped when one
// of its skip screens shows instead, so one list covers a road that
// branches (a new role is created, an old one goes straight to loading),
// and a step may hang on an earlier one: it is skipped when that one was.
// A scope may be one of several twins (the rows of a list), told apart by
// a member that shows in it, or a label's text.
//
//     WalkStep::press("log in", "onLoginClick").within("LoginNode")
//     WalkStep::swipe("next card", {0.8f, 0.2f}, {0.2f, 0.2f}).on("CreateArchivesLayer")
//     WalkStep::drag("move a portrait", "card_sprite_1", "card_sprite_0").within("EditTeamLayer")
//     WalkStep::gone("the editor is closed", "EditTeamLayer")
//     WalkStep::screen("in the game", "GameLayer")
//     WalkStep::expect("the bag shows", "ItemListLayer")
//     WalkStep::read("the count-down", {"hp_next_time_ttf"}).within("RoleDetailLayer")
//     WalkStep::press("level up the captain", "on_levelUp_click").within("TeamSelectCell").where("captain_sprite")
//     WalkStep::tap("tap the effect away", "UIEffect").onlyAfter("create the role")
//     WalkStep::touch("touch a portrait", "TeamCard").within("HandBookBox")
class WalkStep {
public:
    enum class Outcome { Waiting, Done, Skipped };
    static constexpr double kDefaultLimitSeconds = 15;

    // Presses the button whose layout member name or handler name is `control`
    // (the first one whose centre stands on the screen, else the first).
    static WalkStep press(std::string name, std::string control);
    // One finger from `from` to `to`, both fractions of the visible area,
    // once no request is out (no waiting overlay takes the touch, and no
    // reply on its way redraws the screen under the finger).
    static WalkStep swipe(std::string name, lumen::Point from, lumen::Point to);
    // One finger from the centre of the layout member `from` to the centre
    // of the member `to` (a portrait dragged onto another frame), once both
    // show and no request is out.
    static WalkStep drag(std::string name, std::string from, std::string to);
    // Types `text` into the first edit box that shows, in place of its text
    // (with tagged(), the first of that tag).
    static WalkStep type(std::string name, std::string text);
    // Waits until `screen` is the current screen.
    static WalkStep screen(std::string name, std::string screen);
    // Waits until a page or popup of the class `kind` shows in the game: the
    // in-game root's current page or another of its children (a popup, a
    // bar), once no page swap runs and no waiting overlay lies over it.
    static WalkStep expect(std::string name, std::string kind);
    // Waits until no page or popup of the class `kind` shows in the game.
    static WalkStep expectGone(std::string name, std::string kind);
    // Waits until no node of the class `kind` shows anywhere on the screen
    // (a popup of a page that closed on a reply).
    static WalkStep gone(std::string name, std::string kind);
    // Runs the simulated clock on by `seconds`; its limit is longer by as
    // much, for a host that runs the frames at their real pace.
    static WalkStep run(std::string name, double seconds);
    // Waits until each of these labels (layout member names) shows a text
    // while no request is out (no waiting overlay: a reply on its way may
    // still change them), and reports "member text" for each, in order.
    static WalkStep read(std::string name, std::vector<std::string> labels);
    // Waits until the control (a member or handler name) is there but
    // cannot be pressed: hidden, under a hidden node, or disabled.
    static WalkStep locked(std::string name, std::string control);
    // Touches the centre of the first showing node of the class `kind` (an
    // effect that closes on touch), once one shows and takes the touch.
    static WalkStep tap(std::string name, std::string kind);
    // Touches the centre of the first showing node of the class `kind` that
    // no button or layer of its own takes touches for (a handbook portrait,
    // read by the page's all-at-once touches), once one shows and no layer
    // over it takes the touch.
    static WalkStep touch(std::string name, std::string kind);
    // Waits until a node of one of these classes shows anywhere on the
    // screen (a panel inside a page, a popup over it).
    static WalkStep waitFor(std::string name, std::vector<std::string> kinds);
    // expect() named "`what` shows".
    static WalkStep shows(const std::string& what, const std::string& kind) { return expect(what + " shows", kind); }
    // Puts `more` at the end of `steps`.
    static void append(std::vector<WalkStep>& steps, const std::vector<WalkStep>& more) {
        steps.insert(steps.end(), more.begin(), more.end());
    }
    // Does what a screen's button that is not built yet would do, once the
    // scope shows: `action` is called once.
    static WalkStep call(std::string name, std::function<void()> action);

    // Acts only while this screen (a class name) is the current one.
    WalkStep& on(std::string screen);
    // Looks for the control only under the first showing node of this class.
    WalkStep& within(std::string kind);
    // With within(): the first showing node of that class under which a
    // node of the layout name `member` shows, and with `text`, a label of
    // that name showing exactly that text (the captain's row of a list,
    // the row of a level).
    WalkStep& where(std::string member, std::string text = std::string());
    // With type(): the edit box of that tag (the second box of a form).
    WalkStep& tagged(int tag);
    // Skipped when the walk skipped the earlier step of that name (the
    // steps that only a role created in this run can take).
    WalkStep& onlyAfter(std::string step);
    // Skipped when one of these screens is the current one.
    WalkStep& skipWhen(std::vector<std::string> screens);
    // Once the game is settled (no page swap runs, no request is out), the
    // step is skipped when a node of the class `kind`, or of that layout
    // member name, shows anywhere on the screen (unlessShown), or when none
    // does (onlyIfShown): the road that branches on what the server
    // answered (a battle resumed or not, a launch refused, a level-up, an
    // award button that shows only while an award waits).
    WalkStep& unlessShown(std::string kind);
    WalkStep& onlyIfShown(std::string kind);
    // Once the game is settled, skipped unless a button of that member or
    // handler name shows and is enabled (a game's start while plays are
    // left today).
    WalkStep& onlyIfPressable(std::string control);
    // The real time the step may take before the walk fails.
    WalkStep& limit(double seconds);

    const std::string& name() const { return name_; }
    // The step this one hangs on ("" for none).
    const std::string& after() const { return after_; }
    double limitSeconds() const { return limit_; }

    // Whether the step only lets the simulated clock run: the walk does not
    // wait for the service threads between its frames.
    bool runsTheClock() const { return kind_ == Kind::Run; }

    // Acts when the step can, on the engine's running scene; the step
    // began when the engine's clock read `beganMicros`. What the step read
    // goes into `note`.
    Outcome attempt(lumen::Engine& engine, int64_t beganMicros, std::string& note) const;
    // The class name of the current screen ("" when there is none).
    static std::string currentScreen();
    // The class name of the in-game root's current page ("" outside the game).
    static std::string currentPage();
    // The class names of the in-game root's other children that show,
    // bars aside (its popups), in their order; none while a page swap runs.
    static std::vector<std::string> popups();

private:
    static constexpr int kAnyTag = -1;
    enum class Kind {
        Press,
        Swipe,
        Drag,
        Type,
        Screen,
        Expect,
        ExpectGone,
        Gone,
        Run,
        Read,
        Locked,
        Tap,
        Touch,
        WaitFor,
        Call
    };
    WalkStep(Kind kind, std::string name, std::string control = std::string())
        : kind_(kind), name_(std::move(name)), control_(std::move(control)) {}

    // Where the control is looked for; null while it is not there.
    lumen::Node* scope(lumen::Engine& engine) const;
    // Whether a node of the scope's class is the one where() names.
    bool marked(lumen::Node* node) const;
    // Does the step's part under `root`; true once it is done.
    bool act(lumen::Engine& engine, lumen::Node* root, int64_t beganMicros, std::string& note) const;

    Kind kind_;
    std::string name_;
    // Press, Locked: the member or handler name; Type: the text; Expect,
    // ExpectGone, Gone, Tap, Touch: the class; Drag: the member it starts on.
    std::string control_;
    std::vector<std::string> labels_;  // Read; WaitFor: the classes; Drag: the member it ends on
    std::function<void()> action_;     // Call
    double seconds_ = 0;               // Run
    lumen::Point from_;
    lumen::Point to_;
    std::string screen_;
    std::string within_;
    std::string whereMember_;
    std::string whereText_;
    int boxTag_ = kAnyTag;  // Type
    std::string after_;
    std::vector<std::string> skipScreens_;
    std::string branchKind_;
    bool skipIfShown_ = false;
    std::string branchControl_;  // onlyIfPressable
    double limit_ = kDefaultLimitSeconds;
};
