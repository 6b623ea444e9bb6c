#pragma once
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
// the screen, types into an edit box, or only waits for the screen. A step
// may be skipped when one of its skip screens shows instead, so one list
// covers a road that branches (a new role is created, an old one goes
// straight to loading).
//
//     WalkStep::press("log in", "onLoginClick").within("LoginNode")
//     WalkStep::swipe("next card", {0.8f, 0.2f}, {0.2f, 0.2f}).on("CreateArchivesLayer")
//     WalkStep::screen("in the game", "GameLayer")
class WalkStep {
public:
    enum class Outcome { Waiting, Done, Skipped };
    static constexpr double kDefaultLimitSeconds = 15;

    // Presses the button whose layout member name or handler name is `control`.
    static WalkStep press(std::string name, std::string control);
    // One finger from `from` to `to`, both fractions of the visible area.
    static WalkStep swipe(std::string name, lumen::Point from, lumen::Point to);
    // Types `text` into the first edit box that shows, in place of its text.
    static WalkStep type(std::string name, std::string text);
    // Waits until `screen` is the current screen.
    static WalkStep screen(std::string name, std::string screen);

    // Acts only while this screen (a class name) is the current one.
    WalkStep& on(std::string screen);
    // Looks for the control only under the first showing node of this class.
    WalkStep& within(std::string kind);
    // Skipped when one of these screens is the current one.
    WalkStep& skipWhen(std::vector<std::string> screens);
    // The real time the step may take before the walk fails.
    WalkStep& limit(double seconds);

    const std::string& name() const { return name_; }
    double limitSeconds() const { return limit_; }

    // Acts when the step can, on the engine's running scene.
    Outcome attempt(lumen::Engine& engine) const;
    // The class name of the current screen ("" when there is none).
    static std::string currentScreen();

private:
    enum class Kind { Press, Swipe, Type, Screen };
    WalkStep(Kind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

    // Where the control is looked for; null while it is not there.
    lumen::Node* scope(lumen::Engine& engine) const;
    bool act(lumen::Engine& engine, lumen::Node* root) const;

    Kind kind_;
    std::string name_;
    std::string control_;  // Press: the member or handler name; Type: the text
    lumen::Point from_;
    lumen::Point to_;
    std::string screen_;
    std::string within_;
    std::vector<std::string> skipScreens_;
    double limit_ = kDefaultLimitSeconds;
};
