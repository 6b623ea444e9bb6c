/*
 * Checks that timelines read from a layout drive its nodes over time and report to their owner.
 * Root supplies the callbacks named in the layout and receives the end report, writing both into
 * one log so that their order can be compared. The fixture builds the tree, keeps the timelines
 * and puts the root on the stage; tests then play a timeline by name and advance the engine's
 * clock.
 */
#include <string>
#include <vector>

#include "support/EngineTest.h"

namespace {

class Root : public lumen::Layer, public lumen::LayoutOwner, public lumen::TimelineDelegate {
public:
    static Root* create() { return lumen::createNode<Root>(); }
    // Turns the names in the layout into member functions; a name it doesn't know gives null.
    lumen::SEL_CallFuncN resolveCallback(Ref*, const std::string& name) override {
        if (name == "call_back_end") return callfuncN_selector(Root::callBackEnd);
        if (name == "action_land") return callfuncN_selector(Root::actionLand);
        return nullptr;
    }
    void onTimelineDone(const std::string& name) override {
        // Logged before onDone runs, so a timeline started from onDone reports after this one.
        log.push_back("done " + name);
        if (onDone) onDone(name);
    }
    void callBackEnd(lumen::Node*) { log.push_back("call_back_end"); }
    void actionLand(lumen::Node*) { log.push_back("action_land"); }
    std::vector<std::string> log;
    std::function<void(const std::string&)> onDone;
};

// The callbacks of "7" are listed out of time order on purpose, 0.8 before 0.2, and must still
// fire by time. Scale has a single number in one key and an x, y pair in the other.
const char* kLayout = R"({"root": {"kind": "Layer", "id": "root",
  "children": [{"kind": "Sprite", "id": "s", "pos": [0, 0]}]},
 "timelines": [
  {"name": "7", "duration": 1.0,
   "callbacks": [[0.8, "call_back_end"], [0.2, "action_land"]],
   "tracks": [{"node": "s", "prop": "opacity", "keys": [[0, 0], [1.0, 255]]},
              {"node": "s", "prop": "pos", "keys": [[0, [0, 0]], [0.5, [10, 20]], [1.0, [30, 20]]]},
              {"node": "s", "prop": "visible", "keys": [[0, false], [0.5, true]]},
              {"node": "s", "prop": "frame", "keys": [[0, "a.png"], [0.6, "b.png"]]},
              {"node": "root", "prop": "scale", "keys": [[0, 1], [1.0, [2, 3]]]},
              {"node": "s", "prop": "color", "keys": [[0, [0, 0, 0]], [1.0, [255, 128, 64]]]},
              {"node": "s", "prop": "rotation", "keys": [[0, 0], [1.0, 90]]}]},
  {"name": "3", "duration": 0.5},
  {"name": "9", "duration": 0.25}
 ]})";

}  // namespace

class TimelinesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Loaded before the layout is read, because the frame track refers to a.png and b.png by
        // name.
        writeSheet("frames.plist", "frames.png", {{"a.png", 10, 10}, {"b.png", 20, 20}});
        ASSERT_TRUE(engine().frames().loadSheet("frames.plist"));
        writeLayout("Anim", kLayout);
        auto* library = lumen::NodeLoaderLibrary::createDefault();
        // Without this loader, reading with the class name "Root" couldn't produce the Root that
        // the cast below expects.
        library->registerLoader("Root", lumen::ClassLoader<Root>::loader());
        auto* reader = lumen::LayoutReader::create(library);
        root_ = dynamic_cast<Root*>(reader->read("Anim", "Root"));
        ASSERT_NE(root_, nullptr);
        // Held in a RefPtr so that the timelines outlive the reader, which is local to SetUp.
        timelines_ = reader->timelines();
        timelines_->setDelegate(root_);
        sprite_ = dynamic_cast<lumen::Sprite*>(findMember(root_, "s"));
        putOnStage(root_);
    }
    Root* root_ = nullptr;
    lumen::RefPtr<lumen::Timelines> timelines_;
    lumen::Sprite* sprite_ = nullptr;
};

TEST_F(TimelinesTest, TracksInterpolateAndEndExactly) {
    ASSERT_TRUE(timelines_->play("7"));
    engine().advance(0.25);
    // A quarter of 255 is 63.75, hence the tolerance of 1.
    EXPECT_NEAR(sprite_->opacity(), 63, 1);
    EXPECT_FLOAT_EQ(sprite_->position().x, 5);
    EXPECT_FALSE(sprite_->visible());  // steps, not blends
    EXPECT_EQ(sprite_->imageName(), "a.png");
    engine().advance(0.5);  // 0.75 s
    EXPECT_TRUE(sprite_->visible());
    EXPECT_EQ(sprite_->imageName(), "b.png");
    // Halfway between the keys at 0.5 s (x 10) and 1.0 s (x 30).
    EXPECT_FLOAT_EQ(sprite_->position().x, 20);
    // Runs to 1.25 s, past the 1.0 s duration; the values must stop exactly at the last keys.
    engine().advance(0.5);
    EXPECT_EQ(sprite_->opacity(), 255);
    EXPECT_EQ(sprite_->position(), lumen::Point(30, 20));
    EXPECT_EQ(root_->scaleX(), 2);
    EXPECT_EQ(root_->scaleY(), 3);
    EXPECT_EQ(sprite_->color(), lumen::Color3B(255, 128, 64));
    EXPECT_EQ(sprite_->rotation(), 90);
    EXPECT_EQ(root_->log, (std::vector<std::string>{"action_land", "call_back_end", "done 7"}));
    EXPECT_EQ(timelines_->running(), "");
}

TEST_F(TimelinesTest, ANewRunReplacesTheRunningOneUnreported) {
    timelines_->play("7");
    engine().advance(0.5);
    // At 0.5 s the callback at 0.2 has fired and the one at 0.8 hasn't. The replaced run gives
    // neither that callback nor a "done 7".
    timelines_->play("3");
    engine().advance(1.0);
    EXPECT_EQ(root_->log, (std::vector<std::string>{"action_land", "done 3"}));
}

TEST_F(TimelinesTest, TimelinesStartedFromTheReportRunInTurn) {
    // play is called from inside the end report, so the finished run must be over by then. The
    // three take 1.0 + 0.5 + 0.25 = 1.75 s, within the 2 s advanced.
    root_->onDone = [this](const std::string& name) {
        if (name == "7") timelines_->play("3");
        if (name == "3") timelines_->play("9");
    };
    timelines_->play("7");
    engine().advance(2.0);
    EXPECT_EQ(root_->log, (std::vector<std::string>{"action_land", "call_back_end", "done 7", "done 3", "done 9"}));
}

TEST_F(TimelinesTest, UnknownNamesAndThePausedOrCleanedRoot) {
    EXPECT_FALSE(timelines_->play("nope"));
    EXPECT_TRUE(log_.contains("no timeline named nope"));
    EXPECT_EQ(timelines_->running(), "");

    timelines_->play("3");
    // Keeps the root alive between leaving the stage and being put back; the release further down
    // balances it.
    root_->retain();
    root_->detach(false);  // off the stage: paused
    engine().advance(1.0);
    EXPECT_TRUE(root_->log.empty());
    putOnStage(root_);
    // The full 0.5 s is still needed, since no time passed for the timeline while it was off the
    // stage.
    engine().advance(0.5);
    EXPECT_EQ(root_->log, (std::vector<std::string>{"done 3"}));

    timelines_->play("3");
    root_->detach(true);  // cleanup stops it
    putOnStage(root_);
    root_->release();
    engine().advance(1.0);
    EXPECT_EQ(root_->log.size(), 1u);
}

TEST_F(TimelinesTest, FinishRunningJumpsToTheEnd) {
    timelines_->play("7");
    timelines_->finishRunning();
    EXPECT_EQ(sprite_->position(), lumen::Point(30, 20));
    // Only the last entry is checked, so the test leaves open whether the skipped callbacks run
    // before the report.
    EXPECT_EQ(root_->log.back(), "done 7");
}
