// The walk's machinery on screens of the test's own: presses land as real
// touches where the buttons stand, steps wait for their screen, scope and
// control to show, skip on their skip screens, fail past their limit and
// stop when the run ends; reads, lock checks and the running clock. Then
// on the in-game root: what counts as a page or popup that shows, and what
// the host prints of it.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/ShopStaminaLayer.h"
#include "GameScene/CenterLayer/TaskLayer.h"
#include "GameScene/HomePageLayer.h"
#include "GameScene/TopLayer/RoleInfoBoardLayer.h"
#include "MainScene.h"
#include "Protocol/ConnectionToServerLayer.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "host/walk/Walk.h"
#include "host/walk/WalkStep.h"
#include "support/GameTest.h"
#include "support/HubBarsTest.h"

namespace {

// A screen whose buttons record the member name of each one pressed.
class Screen : public lumen::Layer {
public:
    // The class's own name matters here: steps name screens by class, so a walk on this layer
    // finds it, and reports it, as "Screen".
    static Screen* create() { return lumen::createNode<Screen>(); }
    // A 60 x 40 button centred at `at`, under `parent` (the screen itself by default).
    lumen::Button* addButton(const std::string& member, const std::string& handler, lumen::Point at,
                             lumen::Node* parent = nullptr) {
        lumen::Button* button = lumen::Button::create(member);
        button->setPreferredSize(lumen::Size(60, 40));
        button->setPosition(at);
        // This member name is what `hit` later writes into `presses`, so tests tell buttons apart
        // by it even where several share one handler name.
        button->setLayoutNames(member, "");
        // The target is the screen itself even when the button hangs under another parent, so
        // `presses` collects the buttons of nested panels too. The handler name is only something
        // for a step to search by: whatever it says, the press ends in `hit`.
        button->addHandler(this, control_selector(Screen::hit), lumen::kUpInside, handler);
        (parent != nullptr ? parent : this)->addChild(button);
        // The pointer is for setting the button up or changing it during the walk; the button
        // itself lives in the tree under its parent.
        return button;
    }
    // A label with that member name and text, under `parent`.
    static lumen::Label* addLabel(const std::string& member, const std::string& text, lumen::Node* parent) {
        lumen::Label* label = lumen::Label::create(text, "", 12);
        label->setLayoutNames(member, "");
        parent->addChild(label);
        return label;
    }
    // The cast relies on the sender being a node, which holds because only the buttons made by
    // `addButton` are wired to this handler.
    void hit(lumen::Ref* sender, unsigned) { presses.push_back(static_cast<lumen::Node*>(sender)->layoutName()); }
    std::vector<std::string> presses;
};
// Behaves exactly like its base. It exists for its different class name, so that a step can wait
// for a screen that is not the current one.
class OtherScreen : public Screen {
public:
    static OtherScreen* create() { return lumen::createNode<OtherScreen>(); }
};
// A node kind that a step's scope names.
class Panel : public lumen::Node {
public:
    static Panel* create() { return lumen::createNode<Panel>(); }
};

// A layer over everything that takes every touch and keeps it.
class Cover : public lumen::Layer {
public:
    // Created already listening, so a test only has to put it into the tree for it to start taking
    // touches.
    static Cover* create() { return takingTouches(lumen::createNode<Cover>()); }
    // Returning true claims the touch, so nothing served after this layer sees it. The count goes
    // up once for each touch offered, which lets a test count how often the walk has tried.
    bool onTouchBegan(lumen::Touch*) override {
        ++taken;
        return true;
    }
    int taken = 0;

protected:
    // A template so that a derived layer gets its own type back: `Effect` and `Grip` set
    // themselves up through it without a cast.
    template <class Kind>
    static Kind* takingTouches(Kind* layer) {
        layer->setTouchMode(TouchMode::OneByOne);
        // Layers with a lower number are offered a touch first. The tap test relies on this when
        // it gives a cover -2 to put it ahead of an effect left at -1.
        layer->setTouchPriority(-1);
        layer->setTouchEnabled(true);
        return layer;
    }
};

// A full-screen effect that takes every touch as a cover does; one that
// closes on touch leaves the stage in it.
class Effect : public Cover {
public:
    static Effect* create(bool closesOnTouch) {
        Effect* effect = takingTouches(lumen::createNode<Effect>());
        // Set after creation because `createNode` is called without arguments. Nothing can touch
        // the effect before this, as it is not in the tree yet.
        effect->closesOnTouch_ = closesOnTouch;
        return effect;
    }
    // The count comes before the detaching, and no member is used after it, because `detach(true)`
    // may drop the last reference to this layer. It still returns true, so the touch that closes
    // the effect does not go on to the button beneath. A test that reads `taken` afterwards must
    // hold its own reference.
    bool onTouchBegan(lumen::Touch* touch) override {
        Cover::onTouchBegan(touch);
        if (closesOnTouch_) detach(true);
        return true;
    }

private:
    bool closesOnTouch_ = false;
};

// A layer that takes the touches all at once and keeps where the first
// began and where it ended.
class Pad : public lumen::Layer {
public:
    // The touch mode is left alone, unlike in `Cover`, so touches arrive through the plural
    // `onTouchesBegan` and `onTouchesEnded`.
    static Pad* create() {
        Pad* pad = lumen::createNode<Pad>();
        pad->setTouchEnabled(true);
        return pad;
    }
    void onTouchesBegan(const std::vector<lumen::Touch*>& touches) override { began = touches[0]->location(); }
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches) override { ended = touches[0]->location(); }
    // Both places start at (-1, -1), a point outside the screen, so a touch that never arrived
    // cannot pass for one at an expected place.
    lumen::Point began{-1, -1};
    lumen::Point ended{-1, -1};
};

// A layer that takes touches one by one and keeps where the touch began,
// each place it moved to, and where it ended.
class Grip : public Cover {
public:
    static Grip* create() { return takingTouches(lumen::createNode<Grip>()); }
    // Replaces the base's version without calling it, so `taken` stays 0 on a `Grip`; only the
    // places are kept. Returning true is what brings the later move and end events here.
    bool onTouchBegan(lumen::Touch* touch) override {
        began = touch->location();
        return true;
    }
    void onTouchMoved(lumen::Touch* touch) override { moves.push_back(touch->location()); }
    void onTouchEnded(lumen::Touch* touch) override { ended = touch->location(); }
    lumen::Point began{-1, -1};
    // Kept in order, so the first entry shows that the finger travelled and the last shows where
    // it was just before it lifted.
    std::vector<lumen::Point> moves;
    lumen::Point ended{-1, -1};
};

// A 40 x 40 node of that member name with its lower-left corner at `corner`.
Panel* addFrame(lumen::Node* parent, const std::string& member, lumen::Point corner) {
    Panel* frame = Panel::create();
    frame->setContentSize(lumen::Size(40, 40));
    // With the anchor at (0, 0) the position is the lower-left corner, so the centre is 20 further
    // on both axes: a corner at (80, 300) has its centre at (100, 320).
    frame->setAnchor(lumen::Point(0, 0));
    frame->setPosition(corner);
    frame->setLayoutNames(member, "");
    parent->addChild(frame);
    return frame;
}

}  // namespace

// The game launched, with a screen of the test's own as the current one.
class WalkTest : public GameTest {
protected:
    // The game is launched first because the root that takes the screen comes from the running
    // game. The test's screen then replaces the current layer, so its class name is what the steps
    // see as the screen.
    void SetUp() override {
        GameTest::SetUp();
        launch();
        screen_ = Screen::create();
        root()->replayerLayer(screen_);
    }

    // A walk whose frames run `beforeFrame` with the frame's number (from
    // 1) and one frame of 1/60 s; the run ends after `frames` frames.
    Walk walker(std::vector<WalkStep> steps, int frames = 600, std::function<void(int)> beforeFrame = nullptr) {
        // Only the frame count starts over with each walk. `reports_` and `reportFrames_` keep
        // growing, so a test that walks more than once and looks at the front of them has to clear
        // them in between.
        framesRun_ = 0;
        return Walk(
            std::move(steps),
            [this, frames, beforeFrame] {
                // Refusing before anything is run makes the limit exact: with `frames` at 10, ten
                // frames run and the eleventh call ends the run.
                if (framesRun_ >= frames) return false;
                ++framesRun_;
                // The callback comes before the step, so a change made for frame 5 is already in
                // the tree while frame 5 runs, and the walk sees it when it looks after that
                // frame. A step waiting for such a change is therefore reported with 5.
                if (beforeFrame) beforeFrame(framesRun_);
                stepFrames(1);
                return true;
            },
            [this](const std::string& line) {
                // The line and the frame count are pushed together, so the two vectors stay
                // parallel and the same index reads both. A count of 0 means the step was settled
                // before any frame ran.
                reports_.push_back(line);
                reportFrames_.push_back(framesRun_);
            });
    }
    Walk::Result walk(std::vector<WalkStep> steps, int frames = 600, std::function<void(int)> beforeFrame = nullptr) {
        Walk runner = walker(std::move(steps), frames, std::move(beforeFrame));
        Walk::Result result = runner.run(engine());
        // Copied into the fixture because the runner ends with this function, while tests ask
        // afterwards which step the walk stopped at.
        stoppedAt_ = runner.stoppedAt();
        return result;
    }

    // Belongs to the tree once it is the current layer. A test that swaps it out and wants it back
    // must hold its own reference.
    Screen* screen_ = nullptr;
    std::vector<std::string> reports_;
    std::vector<int> reportFrames_;  // the frames run when each line was reported
    std::string stoppedAt_;
    int framesRun_ = 0;
};

TEST_F(WalkTest, APressTouchesTheButtonNamedByItsMemberOrHandlerWhereItStands) {
    screen_->addButton("left_btn", "onLeftClick", lumen::Point(60, 100));
    // A hidden twin first in the tree: the one that shows is pressed.
    screen_->addButton("hidden_btn", "onRightClick", lumen::Point(160, 240))->setVisible(false);
    screen_->addButton("right_btn", "onRightClick", lumen::Point(260, 400));
    ASSERT_EQ(walk({WalkStep::press("by handler", "onRightClick"), WalkStep::press("by member", "left_btn"),
                    WalkStep::press("again by handler", "onLeftClick")}),
              Walk::Result::Finished);
    // The presses are recorded by member name, so a press found by its handler shows up as the
    // button's member: "onRightClick" becomes "right_btn". The order is that of the steps.
    EXPECT_EQ(screen_->presses, (std::vector<std::string>{"right_btn", "left_btn", "left_btn"}));
    // A finished walk adds a closing line of its own after the lines of its steps, so there is one
    // line more than there are steps.
    EXPECT_EQ(reports_, (std::vector<std::string>{"by handler", "by member", "again by handler", "the walk is done"}));
}

TEST_F(WalkTest, APressTriesAgainWhileALayerOverTheButtonTakesTheTouch) {
    screen_->addButton("ok_btn", "onOkClick", lumen::Point(160, 240));
    Cover* cover = Cover::create();
    // Placed above the whole screen, so the cover is offered the walk's touch before the button
    // below it.
    root()->addChild(cover, MainScene::kAlertZ);
    int taken = 0;
    ASSERT_EQ(walk({WalkStep::press("press ok", "onOkClick")}, 600,
                   [&](int frame) {
                       if (frame == 3) {
                           // Read before the cover is detached: the test holds only a plain
                           // pointer, and the tree may have held the last reference.
                           taken = cover->taken;
                           cover->detach();
                       }
                   }),
              Walk::Result::Finished);
    EXPECT_GE(taken, 2);  // tried before every frame while covered
    // One entry, although the walk tried several times: the touches the cover took never reached
    // the button, and the walk stopped trying after the first one that did.
    EXPECT_EQ(screen_->presses, std::vector<std::string>{"ok_btn"});
}

TEST_F(WalkTest, AStepWaitsUntilItsControlAndItsScopeShow) {
    struct Case {
        const char* name;
        // `hide` runs before the walk and `show` in the callback of frame 5, so each case starts
        // blocked in one way and is released by undoing just that.
        std::function<void(lumen::Button*button, Panel*panel)> hide, show;
    };
    const Case cases[] = {
        {"hidden button", [](lumen::Button* b, Panel*) { b->setVisible(false); },
         [](lumen::Button* b, Panel*) { b->setVisible(true); }},
        {"hidden panel", [](lumen::Button*, Panel* p) { p->setVisible(false); },
         [](lumen::Button*, Panel* p) { p->setVisible(true); }},
        {"disabled button", [](lumen::Button* b, Panel*) { b->setEnabled(false); },
         [](lumen::Button* b, Panel*) { b->setEnabled(true); }},
    };
    // A new screen for each case keeps the presses and the tree of one case out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        // The same handler outside the panel: only the panel's button counts.
        screen->addButton("outside_btn", "on_done_click", lumen::Point(60, 60));
        Panel* panel = Panel::create();
        screen->addChild(panel);
        lumen::Button* button = screen->addButton("panel_btn", "on_done_click", lumen::Point(200, 300), panel);
        c.hide(button, panel);
        ASSERT_EQ(walk({WalkStep::press("done in the panel", "on_done_click").within("Panel")}, 600,
                       [&](int frame) {
                           if (frame == 5) c.show(button, panel);
                       }),
                  Walk::Result::Finished);
        // A walk that ignored the scope would have pressed "outside_btn" straight away, since it
        // shows from the start, carries the same handler and comes earlier in the tree.
        EXPECT_EQ(screen->presses, std::vector<std::string>{"panel_btn"});
    }
}

TEST_F(WalkTest, AMarkedScopeIsTheFirstTwinInWhichTheMemberOrTheLabelsTextShows) {
    // Three rows of one class, each with a select button of its own name
    // and a level label; the middle one bears the mark.
    struct Rows {
        Panel* row[3];
        lumen::Label* mark;
    };
    struct Case {
        const char* name;
        WalkStep step;
        std::function<void(Rows&)> set;
        // This one field gives both expected outcomes: a name means the walk finishes with that
        // single press, null means it is stopped with no press at all.
        const char* pressed;  // null: no row is the scope, the run ends first
    };
    // The rows carry the levels 3, 300 and 30, and the mark starts in the second row. So "30" has
    // to pass over "300", which begins with it, and picks the third row. Asking for "30" on the
    // mark picks nothing, because the text must belong to the named member and the mark's own text
    // is empty.
    const Case cases[] = {
        {"by a member", WalkStep::press("select", "on_select_click").within("Panel").where("captain_mark"),
         [](Rows&) {}, "second_btn"},
        {"by a member that shows only in a later twin",
         WalkStep::press("select", "on_select_click").within("Panel").where("captain_mark"),
         [](Rows& rows) {
             // Moves the mark from the second row to the third: the old label stays in the tree
             // but hidden, and a new one of the same name is added. A search that took the first
             // label by name alone would still settle on the second row.
             rows.mark->setVisible(false);
             Screen::addLabel("captain_mark", "", rows.row[2]);
         },
         "third_btn"},
        {"by a member hidden everywhere",
         WalkStep::press("select", "on_select_click").within("Panel").where("captain_mark"),
         [](Rows& rows) { rows.mark->setVisible(false); }, nullptr},
        {"by a member under a hidden twin",
         WalkStep::press("select", "on_select_click").within("Panel").where("captain_mark"),
         [](Rows& rows) { rows.row[1]->setVisible(false); }, nullptr},
        {"by the exact text of a label",
         WalkStep::press("select", "on_select_click").within("Panel").where("level_ttf", "30"), [](Rows&) {},
         "third_btn"},
        {"by a text no label shows",
         WalkStep::press("select", "on_select_click").within("Panel").where("level_ttf", "31"), [](Rows&) {}, nullptr},
        {"by a text of another member",
         WalkStep::press("select", "on_select_click").within("Panel").where("captain_mark", "30"), [](Rows&) {},
         nullptr},
    };
    const char* const buttons[] = {"first_btn", "second_btn", "third_btn"};
    // Texts that begin or end like the wanted one come first.
    const char* const levels[] = {"3", "300", "30"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        Rows rows{};
        for (int i = 0; i < 3; ++i) {
            rows.row[i] = Panel::create();
            screen->addChild(rows.row[i]);
            // The rows stand at heights 80, 200 and 320, and the buttons are 40 high, so they do
            // not overlap and a touch on one cannot land on another.
            screen->addButton(buttons[i], "on_select_click", lumen::Point(160, 80 + 120 * i), rows.row[i]);
            Screen::addLabel("level_ttf", levels[i], rows.row[i]);
        }
        // The mark has an empty text on purpose: a scope chosen by member alone asks that the
        // label shows, not that it says something.
        rows.mark = Screen::addLabel("captain_mark", "", rows.row[1]);
        c.set(rows);
        // Five frames are enough, since everything is in place before the walk starts. A case
        // without a matching row uses them up and ends as stopped, because the run is over before
        // the step reaches its own time limit.
        EXPECT_EQ(walk({c.step}, 5), c.pressed != nullptr ? Walk::Result::Finished : Walk::Result::Stopped);
        EXPECT_EQ(screen->presses,
                  c.pressed != nullptr ? std::vector<std::string>{c.pressed} : std::vector<std::string>{});
    }
}

TEST_F(WalkTest, AStepThatHangsOnASkippedStepIsSkippedAndSoAreTheStepsOnIt) {
    screen_->addButton("card_btn", "on_card_click", lumen::Point(160, 240));
    screen_->addButton("home_btn", "on_home_click", lumen::Point(160, 400));
    ASSERT_EQ(
        walk({WalkStep::press("create", "on_card_click").skipWhen({"Screen"}),
              WalkStep::press("level up", "on_card_click").onlyAfter("create"),
              WalkStep::press("sell", "on_card_click").onlyAfter("level up"), WalkStep::press("home", "on_home_click"),
              WalkStep::press("after home", "on_card_click").onlyAfter("home")}),
        Walk::Result::Finished);
    // Of the three steps on the card button before "home" none presses, because "sell" hangs on
    // "level up", which hangs on the skipped "create". "home" hangs on nothing and runs, so the
    // step after it runs as well and presses the card button once.
    EXPECT_EQ(screen_->presses, (std::vector<std::string>{"home_btn", "card_btn"}));
    EXPECT_EQ(reports_,
              (std::vector<std::string>{"create: skipped on Screen", "level up: skipped on Screen",
                                        "sell: skipped on Screen", "home", "after home", "the walk is done"}));
    EXPECT_EQ(reportFrames_[1], 0);  // skipped without waiting a frame
}

TEST_F(WalkTest, ATapWaitsForTheEffectAndTouchesItUntilItTakesTheTouch) {
    // A tap is done when the effect has taken the touch, not when the effect has gone; the second
    // case, which stays in the tree, shows the difference.
    struct Case {
        const char* name;
        bool closesOnTouch;
    };
    for (const Case& c : {Case{"closing on the touch", true}, Case{"staying", false}}) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        screen->addButton("close_btn", "on_back_click", lumen::Point(160, 240));
        // Held here because the effect is outside the tree until frame 4, and the closing one
        // leaves it again during the walk, while its count and parent are still read at the end.
        lumen::RefPtr<Effect> effect = Effect::create(c.closesOnTouch);
        // A layer over the effect takes the touches until the eighth frame.
        lumen::RefPtr<Cover> cover = Cover::create();
        // One lower than the effect's own -1, so the cover is offered the touches first although
        // both of them take everything.
        cover->setTouchPriority(-2);
        reports_.clear();
        reportFrames_.clear();
        ASSERT_EQ(walk({WalkStep::tap("tap the effect away", "Effect").within("Screen")}, 600,
                       [&](int frame) {
                           // The effect and the cover arrive together, so there is no moment at
                           // which the effect could be touched before it is covered.
                           if (frame == 4) {
                               screen->addChild(effect.get());
                               root()->addChild(cover.get(), MainScene::kAlertZ);
                           }
                           if (frame == 8) cover->detach(true);
                       }),
                  Walk::Result::Finished);
        // The walk finds the effect from frame 4 on, but its touches go to the cover. The cover
        // leaves in the callback of frame 8, so the try after that frame is the first to reach the
        // effect.
        EXPECT_EQ(reportFrames_.front(), 8);
        EXPECT_GE(cover->taken, 3);
        // Exactly one: once the effect has taken a touch, the walk must not touch it again, even
        // if it is still there.
        EXPECT_EQ(effect->taken, 1);
        EXPECT_EQ(effect->parent() == nullptr, c.closesOnTouch);
        EXPECT_TRUE(screen->presses.empty());  // the button under it is not touched
        if (!c.closesOnTouch) effect->detach(true);
    }
}

// Unlike a tap, the named node need not take the touch itself. The portrait handles no touches and
// only gives the place, while the pad under it receives them.
TEST_F(WalkTest, ATouchLandsOnTheNodeForTheLayerUnderItOnceNoLayerOverItTakesIt) {
    Pad* pad = Pad::create();
    screen_->addChild(pad);
    // A 40 x 40 portrait at (100, 200), its anchor at the top-left corner.
    lumen::RefPtr<Panel> portrait = Panel::create();
    portrait->setContentSize(lumen::Size(40, 40));
    // Anchored at the top left, the portrait reaches from (100, 160) to (140, 200), so its centre
    // is (120, 180). A walk that touched the position instead of the centre would land on the
    // corner at (100, 200).
    portrait->setAnchor(lumen::Point(0, 1));
    portrait->setPosition(100, 200);
    lumen::RefPtr<Cover> cover = Cover::create();
    ASSERT_EQ(walk({WalkStep::touch("touch the portrait", "Panel").within("Screen")}, 600,
                   [&](int frame) {
                       if (frame == 4) {
                           pad->addChild(portrait.get());
                           root()->addChild(cover.get(), MainScene::kAlertZ);
                       }
                       if (frame == 8) cover->detach(true);
                   }),
              Walk::Result::Finished);
    EXPECT_EQ(reportFrames_.front(), 8);
    EXPECT_GE(cover->taken, 3);
    EXPECT_EQ(pad->began, lumen::Point(120, 180));
    // The touch ends where it began: it is a press in one place, not a drag.
    EXPECT_EQ(pad->ended, lumen::Point(120, 180));
}

TEST_F(WalkTest, StepsWaitForTheirScreenAndAreSkippedOnTheirSkipScreens) {
    lumen::RefPtr<OtherScreen> other = OtherScreen::create();
    // The first screen is swapped out at frame 4 and comes back at frame 8, so it needs a
    // reference of its own to live through the frames in between.
    lumen::RefPtr<Screen> first = screen_;
    other->addButton("go_btn", "onGoClick", lumen::Point(160, 240));
    // The same handler on both screens, so a press that did not wait for its screen would land
    // here during the first three frames.
    screen_->addButton("go_btn", "onGoClick", lumen::Point(160, 240));
    ASSERT_EQ(walk({WalkStep::press("go on the other screen", "onGoClick").on("OtherScreen"),
                    WalkStep::screen("back on the first screen", "Screen"),
                    WalkStep::press("skipped on the first screen", "onGoClick").skipWhen({"Screen"})},
                   600,
                   [&](int frame) {
                       // At frame 4 the first step gets its screen and presses. The second step
                       // then waits until frame 8 brings the first screen back, and on that screen
                       // the third step is skipped although its button is there to press.
                       if (frame == 4) root()->replayerLayer(other.get());
                       if (frame == 8) root()->replayerLayer(first.get());
                   }),
              Walk::Result::Finished);
    EXPECT_EQ(other->presses, std::vector<std::string>{"go_btn"});
    EXPECT_TRUE(screen_->presses.empty());
    EXPECT_EQ(reports_,
              (std::vector<std::string>{"go on the other screen", "back on the first screen",
                                        "skipped on the first screen: skipped on Screen", "the walk is done"}));
}

TEST_F(WalkTest, AStepPastItsLimitFailsTheWalkAndAnEndedRunStopsIt) {
    screen_->addButton("later_btn", "onLaterClick", lumen::Point(160, 240));
    // With a limit of 0 the step fails without the test having to sit through a real time limit.
    const std::vector<WalkStep> steps = {WalkStep::screen("reach a screen never shown", "OtherScreen").limit(0),
                                         WalkStep::press("a later press", "onLaterClick")};
    EXPECT_EQ(walk(steps), Walk::Result::Failed);
    EXPECT_EQ(stoppedAt_, "reach a screen never shown");
    // The line closes with the class of the screen the walk was stuck on, which is what a reader
    // needs to find out where it went wrong.
    EXPECT_EQ(reports_.back(), "reach a screen never shown: failed, not done within 0.0 s on Screen");

    reports_.clear();
    // The same step with its default limit: here the three frames run out first, so the result is
    // stopped, not failed, and the line is worded differently.
    EXPECT_EQ(walk({WalkStep::screen("reach a screen never shown", "OtherScreen")}, 3), Walk::Result::Stopped);
    EXPECT_EQ(stoppedAt_, "reach a screen never shown");
    EXPECT_EQ(reports_.back(), "reach a screen never shown: stopped, not done when the run ended");
    EXPECT_TRUE(screen_->presses.empty());  // no step after the one that did not happen
}

TEST_F(WalkTest, ASwipeRunsBetweenItsFractionsOfTheVisibleAreaOnceNoRequestIsOut) {
    Pad* pad = Pad::create();
    screen_->addChild(pad);
    // The walk takes this layer's presence in the tree to mean that a request is out. The tests
    // need no server for that: they add the layer and detach it when the reply is meant to have
    // come.
    lumen::RefPtr<ConnectionToServerLayer> overlay = ConnectionToServerLayer::create();
    screen_->addChild(overlay.get());
    ASSERT_EQ(walk({WalkStep::swipe("swipe right", {0.25f, 0.1f}, {0.75f, 0.5f})}, 600,
                   [&](int frame) {
                       if (frame == 5) overlay->detach(true);
                   }),
              Walk::Result::Finished);
    EXPECT_EQ(reportFrames_.front(), 5);
    // The visible area is 320 x 480, so the fractions give 0.25 x 320 = 80 and 0.1 x 480 = 48
    // here, and 0.75 x 320 = 240 and 0.5 x 480 = 240 for the end.
    EXPECT_EQ(pad->began, lumen::Point(80, 48));
    EXPECT_EQ(pad->ended, lumen::Point(240, 240));
}

TEST_F(WalkTest, ADragRunsFromTheCentreOfOneMemberToTheCentreOfAnotherOnceBothShowAndNoRequestIsOut) {
    // The frame it ends on is hidden at first, and a request is out: the
    // drag waits for the later of the two.
    struct Case {
        const char* name;
        int frameShown;
        int replyFrame;
    };
    // Both orders end at frame 9, the later of the two events. With one order alone, a drag that
    // waited for just one of the conditions could still pass.
    for (const Case& c : {Case{"the frame shows last", 9, 4}, Case{"the reply comes last", 4, 9}}) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        Grip* grip = Grip::create();
        screen->addChild(grip);
        Panel* panel = Panel::create();
        screen->addChild(panel);
        addFrame(panel, "from_frame", lumen::Point(80, 300));
        Panel* to = addFrame(panel, "to_frame", lumen::Point(200, 100));
        // Hidden but in the tree, so the step can find the member and still has to wait for it to
        // show.
        to->setVisible(false);
        lumen::RefPtr<ConnectionToServerLayer> overlay = ConnectionToServerLayer::create();
        screen->addChild(overlay.get());
        reports_.clear();
        reportFrames_.clear();
        ASSERT_EQ(walk({WalkStep::drag("drag onto the frame", "from_frame", "to_frame").within("Panel")}, 600,
                       [&](int frame) {
                           if (frame == c.frameShown) to->setVisible(true);
                           if (frame == c.replyFrame) overlay->detach(true);
                       }),
                  Walk::Result::Finished);
        EXPECT_EQ(reportFrames_.front(), 9);
        // The centre of "from_frame", (80, 300) plus (20, 20). The end is worked out the same way:
        // (200, 100) plus (20, 20) is (220, 120).
        EXPECT_EQ(grip->began, lumen::Point(100, 320));
        // Has to stop the test here, because `front` and `back` on an empty vector are undefined.
        ASSERT_FALSE(grip->moves.empty());
        // The last move already reaches the end, so the finger lifts where it stands and does not
        // jump there.
        EXPECT_EQ(grip->moves.back(), lumen::Point(220, 120));
        // The finger passes on the way: its first move is short of the end.
        EXPECT_GT(grip->moves.front().x, 100.f);
        EXPECT_LT(grip->moves.front().x, 220.f);
        EXPECT_EQ(grip->ended, lumen::Point(220, 120));
    }
}

TEST_F(WalkTest, AGoneStepWaitsUntilNoNodeOfTheClassShowsAnywhereOnTheScreen) {
    struct Case {
        const char* name;
        std::function<void(lumen::Node* panel, lumen::Node* holder)> away;
    };
    // In the last case the panel's own visible flag stays true and only the node above it is
    // hidden, so looking at the panel alone would never end the step.
    const Case cases[] = {
        {"removed", [](lumen::Node* panel, lumen::Node*) { panel->detach(true); }},
        {"hidden", [](lumen::Node* panel, lumen::Node*) { panel->setVisible(false); }},
        {"under a hidden node", [](lumen::Node*, lumen::Node* holder) { holder->setVisible(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        // Deep down, not a child of the screen itself: a layer's node's panel.
        lumen::Node* holder = lumen::Node::create();
        Grip* grip = Grip::create();
        grip->addChild(holder);
        screen->addChild(grip);
        // Held because the first case detaches the panel, which could otherwise be the end of it
        // while the case still has the pointer.
        lumen::RefPtr<Panel> panel = Panel::create();
        holder->addChild(panel.get());
        reports_.clear();
        reportFrames_.clear();
        ASSERT_EQ(walk({WalkStep::gone("the panel is gone", "Panel")}, 600,
                       [&](int frame) {
                           if (frame == 5) c.away(panel.get(), holder);
                       }),
                  Walk::Result::Finished);
        // The panel shows from the start, so the step cannot end before frame 5 changes that.
        EXPECT_EQ(reportFrames_.front(), 5);
        EXPECT_EQ(reports_.front(), "the panel is gone");
    }
}

TEST_F(WalkTest, TypingReplacesTheTextOfTheFirstBoxThatShows) {
    // Put into the tree ahead of the visible box, so that taking the first box without looking at
    // whether it shows would fill the wrong one.
    lumen::EditBox* hidden = lumen::EditBox::create(lumen::Size(100, 30), nullptr);
    hidden->setVisible(false);
    screen_->addChild(hidden);
    lumen::EditBox* box = lumen::EditBox::create(lumen::Size(100, 30), nullptr);
    // A text that is already there shows that typing replaces: the result must be "Hero", not the
    // two joined together.
    box->setText("drawn name");
    screen_->addChild(box);
    ASSERT_EQ(walk({WalkStep::type("type a name", "Hero")}), Walk::Result::Finished);
    EXPECT_EQ(box->text(), "Hero");
    EXPECT_EQ(hidden->text(), "");
    // The step must also close the editing it opened, or the box would be left waiting for more
    // input.
    EXPECT_FALSE(box->editing());
}

TEST_F(WalkTest, TypingIntoATaggedBoxLeavesTheBoxesBeforeItAsTheyWere) {
    // A form of two boxes: the text box first in the tree, then the title box.
    lumen::EditBox* text = lumen::EditBox::create(lumen::Size(100, 30), nullptr);
    // The last argument is the tag, which `tagged` looks for. The text box stands first in the
    // tree with 101, so typing the title without a tag would land in it.
    screen_->addChild(text, 0, 101);
    lumen::EditBox* title = lumen::EditBox::create(lumen::Size(100, 30), nullptr);
    screen_->addChild(title, 0, 100);
    ASSERT_EQ(walk({WalkStep::type("type the title", "Hello").tagged(100),
                    WalkStep::type("type the text", "A long text").tagged(101)}),
              Walk::Result::Finished);
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(text->text(), "A long text");
    // A tag no box shows waits until the run ends.
    EXPECT_EQ(walk({WalkStep::type("type into no box", "lost").tagged(7)}, 5), Walk::Result::Stopped);
    // Both texts are as before: a step whose tag matches nothing does not fall back on the first
    // box.
    EXPECT_EQ(title->text(), "Hello");
    EXPECT_EQ(text->text(), "A long text");
}

TEST_F(WalkTest, SettlingRunsFramesUntilTheClockHasMovedOnOrTheRunEnds) {
    const int64_t start = engine().elapsedMicros();
    // No steps are needed, since settling only runs the frames of the walk. Frames of 1/60 s make
    // half a second after 30 of them.
    EXPECT_TRUE(walker({}).settle(engine(), 0.5));
    EXPECT_EQ(framesRun_, 30);
    EXPECT_GE(engine().elapsedMicros() - start, 500000);

    // Here the run ends after 10 frames, well short of the 30 needed, and settling says so by
    // returning false.
    EXPECT_FALSE(walker({}, 10).settle(engine(), 0.5));
    EXPECT_EQ(framesRun_, 10);
}

TEST_F(WalkTest, AReadWaitsUntilEveryLabelInItsScopeShowsATextAndReportsTheTexts) {
    // A label of the same name outside the scope, and one inside that is
    // empty until the fifth frame.
    Screen::addLabel("next_ttf", "outside", screen_);
    Panel* panel = Panel::create();
    screen_->addChild(panel);
    // Empty although the label itself shows, so being visible is not enough for a read; the text
    // has to be there too.
    lumen::Label* next = Screen::addLabel("next_ttf", "", panel);
    Screen::addLabel("full_ttf", "03:18:20", panel);
    ASSERT_EQ(walk({WalkStep::read("the count-down", {"next_ttf", "full_ttf"}).within("Panel")}, 600,
                   [&](int frame) {
                       // The other label has had its text all along. The step still reports
                       // nothing until both do, then gives them in one line in the order they were
                       // asked for.
                       if (frame == 5) next->setString("08:20");
                   }),
              Walk::Result::Finished);
    EXPECT_EQ(reports_.front(), "the count-down: next_ttf 08:20, full_ttf 03:18:20");
    EXPECT_EQ(reportFrames_.front(), 5);
}

TEST_F(WalkTest, AReadWaitsWhileARequestIsOutForWhatItsReplyChanges) {
    // The label shows its old text while the waiting overlay is up, and its
    // new one from the frame the reply came back.
    lumen::Label* level = Screen::addLabel("curr_lvl_ttf", "1", screen_);
    lumen::RefPtr<ConnectionToServerLayer> overlay = ConnectionToServerLayer::create();
    screen_->addChild(overlay.get());
    ASSERT_EQ(walk({WalkStep::read("the level", {"curr_lvl_ttf"})}, 600,
                   [&](int frame) {
                       if (frame == 7) {
                           // The text changes and the overlay goes in the same callback, so the
                           // old text never shows without the overlay. A read that did not wait
                           // for the request would report "1" before the first frame.
                           level->setString("8");
                           overlay->detach(true);
                       }
                   }),
              Walk::Result::Finished);
    EXPECT_EQ(reports_.front(), "the level: curr_lvl_ttf 8");
    EXPECT_EQ(reportFrames_.front(), 7);
}

// A control that is not found does not count as locked. A mistyped member name therefore makes the
// step wait and the walk stop, where it might otherwise pass unnoticed.
TEST_F(WalkTest, ALockCheckPassesOnlyOnAControlThatIsThereButCannotBePressed) {
    struct Case {
        const char* name;
        std::function<void(lumen::Button* button, Panel* panel)> set;
        bool locked;
    };
    const Case cases[] = {
        {"hidden", [](lumen::Button* b, Panel*) { b->setVisible(false); }, true},
        {"under a hidden node", [](lumen::Button*, Panel* p) { p->setVisible(false); }, true},
        {"disabled", [](lumen::Button* b, Panel*) { b->setEnabled(false); }, true},
        {"shown and enabled", [](lumen::Button*, Panel*) {}, false},
        {"not there", [](lumen::Button* b, Panel*) { b->setLayoutNames("other_btn", ""); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen* screen = Screen::create();
        root()->replayerLayer(screen);
        Panel* panel = Panel::create();
        screen->addChild(panel);
        // The "not there" case renames the button after it is added, so the tree looks the same
        // but holds no member called "arena_btn".
        c.set(screen->addButton("arena_btn", "on_arena_click", lumen::Point(160, 240), panel), panel);
        EXPECT_EQ(walk({WalkStep::locked("the arena is locked", "arena_btn")}, 5),
                  c.locked ? Walk::Result::Finished : Walk::Result::Stopped);
        EXPECT_TRUE(screen->presses.empty());  // a check touches nothing
    }
}

TEST_F(WalkTest, RunningTheClockMovesItOnByItsSecondsWithFramesBackToBack) {
    const WalkStep minute = WalkStep::run("a minute", 60);
    // The step's own seconds are added to the default limit, since a step that runs for a minute
    // could otherwise fail on its limit just by doing its work.
    EXPECT_EQ(minute.limitSeconds(), WalkStep::kDefaultLimitSeconds + 60);
    const int64_t start = engine().elapsedMicros();
    const auto began = std::chrono::steady_clock::now();
    // A minute takes 3600 frames of 1/60 s, so 4000 leaves the walk room to finish before the run
    // ends.
    ASSERT_EQ(walk({minute}, 4000), Walk::Result::Finished);
    const double realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const int64_t ran = engine().elapsedMicros() - start;
    EXPECT_GE(ran, 60000000);
    // One frame is about 16667 microseconds, so together with the lower bound this pins the step
    // to the first frame that reaches the full minute.
    EXPECT_LT(ran, 60000000 + 16667);  // not a frame more
    // Waiting a few milliseconds for the services before each of its 3600
    // frames would take 14.4 s.
    EXPECT_LT(realSeconds, 3600 * 0.004);
}

namespace {

// Returns a plain pointer that is in no tree yet. A test that detaches the popup later keeps it in
// a `RefPtr`; one that leaves it on the game just adds it.
ShopStaminaLayer* staminaPopup() {
    return ShopStaminaLayer::createCCBNodeAndAnmitionmanage("ShopStaminaLayer", "ShopStaminaLayer");
}

}  // namespace

// The in-game root over the scripted server, on its home page, every
// request of its entry answered.
class HubWalkTest : public HubBarsTest {
protected:
    void SetUp() override {
        HubBarsTest::SetUp();
        // A fatal failure in the base's set-up only returns from that function, so without this
        // check the lines below would go on with a game that was never brought up.
        if (HasFatalFailure()) return;
        game_ = GameLayer::shareScene();
        ASSERT_NE(game_, nullptr);
    }

    // Walks `steps`, running `beforeFrame` with the frame's number (from
    // 1) before each frame of kFrame; the run ends after 300 frames. Each
    // report is kept with the frames run at the time and the page shown.
    Walk::Result walk(std::vector<WalkStep> steps, const std::function<void(int)>& beforeFrame) {
        int frames = 0;
        // The callbacks capture the locals by reference, which works because the runner does not
        // outlive this call.
        Walk runner(
            std::move(steps),
            [&] {
                if (frames >= 300) return false;
                // Called without a check for empty, unlike in `WalkTest`, so a test with nothing
                // to do has to pass a lambda that does nothing. The numbers start at 1, which
                // leaves 0 free for the tests' own call before the walk.
                beforeFrame(++frames);
                engine().step(kFrame);
                return true;
            },
            [&](const std::string& line) {
                reports_.push_back(line);
                reportFrames_.push_back(frames);
                // The page is taken down at the moment of the report, because it may change again
                // before the test gets to look.
                reportPages_.push_back(WalkStep::currentPage());
            });
        return runner.run(engine());
    }

    // A new home page, settled, and no report kept.
    bool freshHome() {
        // This swap does not go through `replayerLayer`, whose running swap the tests measure. A
        // new page is needed for each case because an earlier one may have left the tasks on show.
        game_->replayerLayerForNoAnimition(
            HomePageLayer::createCCBNodeAndAnmitionmanage("HomePageLayer", "HomePageLayer"), GameLayer::kHomeZ);
        // Cleared here so that the front of each vector belongs to the case that comes next.
        reports_.clear();
        reportFrames_.clear();
        reportPages_.clear();
        return settle();
    }

    GameLayer* game_ = nullptr;
    std::vector<std::string> reports_;
    std::vector<int> reportFrames_;
    std::vector<std::string> reportPages_;
};

TEST_F(HubWalkTest, APageOrPopupShowsOnceNoSwapRunsAndNoWaitingOverlayLiesOverIt) {
    struct Case {
        const char* name;
        WalkStep step;
        // Run with 0 before the walk, then with each frame's number before it.
        std::function<void(int frame, GameLayer* game)> before;
        // Ranges rather than single numbers, because the end of a page swap is only pinned to
        // within a few frames. Where the cause is the test's own callback, both ends are equal.
        int doneFrom, doneBy;  // the frames run when the step is done
        const char* page;      // the page shown then
    };
    // The popup each case opens, and the overlay of one.
    lumen::RefPtr<ShopStaminaLayer> popup;
    lumen::RefPtr<ConnectionToServerLayer> overlay;
    // Adds the popup to the game and not to the page, and keeps the reference in the test, so a
    // case can hide or detach it frames later.
    auto open = [&popup](GameLayer* game) {
        popup = staminaPopup();
        game->addChild(popup.get(), RoleInfoBoardLayer::kPopupZ);
    };
    const Case cases[] = {
        {"a page swapped in, once it is the current page", WalkStep::expect("tasks", "TaskLayer"),
         [](int frame, GameLayer* game) {
             // Started before the walk, so the reported frame count is the length of the swap
             // itself.
             if (frame == 0)
                 game->replayerLayer(TaskLayer::createCCBNodeAndAnmitionmanage("TaskLayer", "TaskLayer"), 1);
         },
         48, 50, "TaskLayer"},
        {"a popup, at once", WalkStep::expect("stamina purchase", "ShopStaminaLayer"),
         [&](int frame, GameLayer* game) {
             if (frame == 0) open(game);
         },
         0, 0, "HomePageLayer"},
        {"a hidden popup, once it shows", WalkStep::expect("stamina purchase", "ShopStaminaLayer"),
         [&](int frame, GameLayer* game) {
             if (frame == 0) {
                 open(game);
                 // Hidden before the walk looks for the first time. The popup is in the tree from
                 // frame 0, yet the step must not be done until frame 10 shows it.
                 popup->setVisible(false);
             }
             if (frame == 10) popup->setVisible(true);
         },
         10, 10, "HomePageLayer"},
        {"a popup, once the waiting overlay is gone", WalkStep::expect("stamina purchase", "ShopStaminaLayer"),
         [&](int frame, GameLayer* game) {
             if (frame == 0) {
                 open(game);
                 overlay = ConnectionToServerLayer::create();
                 // Added to the main scene, not to the game, so the overlay lies over the game and
                 // everything in it. The popup beneath is visible by its own flag all along but
                 // counts only once the overlay has gone at frame 20.
                 MainScene::shareScene()->addChild(overlay.get(), MainScene::kOverlayZ);
             }
             if (frame == 20) overlay->detach(true);
         },
         20, 20, "HomePageLayer"},
        {"a bar, at once", WalkStep::expect("the top bar", "RoleInfoBoardLayer"), [](int, GameLayer*) {}, 0, 0,
         "HomePageLayer"},
        {"gone, once the popup has left", WalkStep::expectGone("stamina purchase", "ShopStaminaLayer"),
         [&](int frame, GameLayer* game) {
             if (frame == 0) open(game);
             if (frame == 10) popup->detach(true);
         },
         10, 10, "HomePageLayer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(freshHome());
        // The call with 0 sets the scene up before the walk first looks, which is what allows a
        // step to be done at frame 0.
        c.before(0, game_);
        ASSERT_EQ(walk({c.step}, [&](int frame) { c.before(frame, game_); }), Walk::Result::Finished);
        EXPECT_GE(reportFrames_.front(), c.doneFrom);
        EXPECT_LE(reportFrames_.front(), c.doneBy);
        EXPECT_EQ(reportPages_.front(), c.page);
        // The popup hangs on the game, so the next new home page would not take it away, and the
        // cases after this one would find it still showing.
        if (popup) popup->detach(true);
        // Emptied so that a case which opens no popup does not detach the one of an earlier case.
        popup.reset();
    }
}

TEST_F(HubWalkTest, TheHostSeesTheCurrentPageAndThePopupsOverItButNotTheBars) {
    EXPECT_EQ(WalkStep::currentPage(), "HomePageLayer");
    // The bars stand on the game as well and do count for `expect`, as the top-bar case shows, but
    // they are left out of the popups.
    EXPECT_TRUE(WalkStep::popups().empty());
    game_->addChild(staminaPopup(), RoleInfoBoardLayer::kPopupZ);
    EXPECT_EQ(WalkStep::popups(), std::vector<std::string>{"ShopStaminaLayer"});

    // While a page swaps in, the old page is still the current one and the
    // new one is no popup.
    game_->replayerLayer(TaskLayer::createCCBNodeAndAnmitionmanage("TaskLayer", "TaskLayer"), 1);
    // Half a second in, the swap is still running. The stamina popup has not been closed, yet no
    // popup is listed, so nothing counts as one while pages change.
    engine().step(0.5f);
    EXPECT_EQ(WalkStep::currentPage(), "HomePageLayer");
    EXPECT_TRUE(WalkStep::popups().empty());
    // With 0.9 s gone the swap is over. The popup is listed again without having been reopened, so
    // a page swap leaves popups where they are.
    engine().step(0.4f);
    EXPECT_EQ(WalkStep::currentPage(), "TaskLayer");
    EXPECT_EQ(WalkStep::popups(), std::vector<std::string>{"ShopStaminaLayer"});
}

TEST_F(HubWalkTest, ABranchIsDecidedOnceTheGameIsSettledByWhatShowsThen) {
    struct Case {
        const char* name;
        WalkStep step;
        std::function<void(int frame, GameLayer* game)> before;
        bool skipped;
        // A range of its own, because when the branch is decided matters as much as which way it
        // goes: too early, and it would be judged by a screen that the reply is about to change.
        int decidedFrom, decidedBy;  // the frames run when the step is done or skipped
    };
    lumen::RefPtr<ShopStaminaLayer> popup;
    lumen::RefPtr<ConnectionToServerLayer> overlay;
    // Raises the overlay on the call with 0 and takes it down at frame `until`, so each case can
    // place its own change before, at or after the reply.
    auto overlayUntil = [&overlay](int frame, int until) {
        if (frame == 0) {
            overlay = ConnectionToServerLayer::create();
            MainScene::shareScene()->addChild(overlay.get(), MainScene::kOverlayZ);
        }
        if (frame == until) overlay->detach(true);
    };
    const Case cases[] = {
        {"the home page still shows: skipped at once",
         WalkStep::expect("tasks", "TaskLayer").unlessShown("HomePageLayer"), [](int, GameLayer*) {}, true, 0, 0},
        {"a request is out, then the home page shows: skipped once it is answered",
         WalkStep::expect("tasks", "TaskLayer").unlessShown("HomePageLayer"),
         [&](int frame, GameLayer*) { overlayUntil(frame, 20); }, true, 20, 20},
        {"the answer swaps another page in: taken once it shows",
         WalkStep::expect("tasks", "TaskLayer").unlessShown("HomePageLayer"),
         [&](int frame, GameLayer* game) {
             // The overlay goes and the swap starts within one callback, so the walk never sees
             // the old home page with nothing pending. The home page is still the current one
             // while the swap runs; deciding then would skip a step that has to be taken.
             overlayUntil(frame, 20);
             if (frame == 20)
                 game->replayerLayer(TaskLayer::createCCBNodeAndAnmitionmanage("TaskLayer", "TaskLayer"), 1);
         },
         false, 66, 70},
        {"a popup opened while a request is out: taken",
         WalkStep::expect("stamina purchase", "ShopStaminaLayer").onlyIfShown("ShopStaminaLayer"),
         [&](int frame, GameLayer* game) {
             overlayUntil(frame, 20);
             // Opened ten frames before the overlay goes. The popup is already in the tree, but
             // the step is decided only at frame 20, when the request is answered.
             if (frame == 10) {
                 popup = staminaPopup();
                 game->addChild(popup.get(), RoleInfoBoardLayer::kPopupZ);
             }
         },
         false, 20, 20},
        {"no popup once the request is answered: skipped",
         WalkStep::expect("stamina purchase", "ShopStaminaLayer").onlyIfShown("ShopStaminaLayer"),
         [&](int frame, GameLayer*) { overlayUntil(frame, 20); }, true, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(freshHome());
        c.before(0, game_);
        ASSERT_EQ(walk({c.step}, [&](int frame) { c.before(frame, game_); }), Walk::Result::Finished);
        ASSERT_FALSE(reports_.empty());
        // The walk finishes either way, so the wording of the line is what tells a skipped step
        // from one that was done.
        EXPECT_EQ(reports_.front().find(": skipped on ") != std::string::npos, c.skipped) << reports_.front();
        EXPECT_GE(reportFrames_.front(), c.decidedFrom);
        EXPECT_LE(reportFrames_.front(), c.decidedBy);
        if (popup) popup->detach(true);
        popup.reset();
        // Emptied with the popup, so that nothing of this case is carried into the next; the first
        // case raises no overlay at all.
        overlay.reset();
    }
}

TEST_F(HubWalkTest, ACallRunsItsActionOnceItsScopeShowsAndAWaitEndsOnAnyOfItsKinds) {
    int calls = 0;
    lumen::RefPtr<ShopStaminaLayer> popup;
    std::vector<WalkStep> steps = {
        WalkStep::call("count", [&calls] { ++calls; }).within("ShopStaminaLayer"),
        WalkStep::waitFor("a popup or the tasks", {"TaskLayer", "ShopStaminaLayer"}),
    };
    // The walk waits on the first step until frame 10 opens the popup. That gives the call its
    // scope and at the same time fulfils the second step, whose list names the popup after the
    // tasks.
    ASSERT_EQ(walk(steps,
                   [&](int frame) {
                       if (frame == 10) {
                           popup = staminaPopup();
                           game_->addChild(popup.get(), RoleInfoBoardLayer::kPopupZ);
                       }
                   }),
              Walk::Result::Finished);
    // The step is looked at before many frames, but its action runs a single time, when the scope
    // first shows.
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(reportFrames_.size(), 3u);  // both steps and the end
    EXPECT_EQ(reportFrames_[0], 10);
    // The same frame as the step before it: a step whose condition already holds is done without
    // running another frame.
    EXPECT_EQ(reportFrames_[1], 10);

    // Without any of its kinds the wait runs into the end of the run.
    reports_.clear();
    popup->detach(true);
    // With nothing to bring the tasks up, all 300 frames pass and the walk is stopped.
    EXPECT_EQ(walk({WalkStep::waitFor("the tasks", {"TaskLayer"})}, [](int) {}), Walk::Result::Stopped);
}
