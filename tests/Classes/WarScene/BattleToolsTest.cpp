// The battle HUD built from its packaged layout, on the manual clock: the
// anger bar and the union-skill glow, the button, the skill reply over
// loopback, the award totals with their flying icons, and a layout with a
// member of the wrong kind.
#include <algorithm>
#include <string>
#include <vector>

#include "AnimationNode.h"
#include "NotificationNames.h"
#include "Protocol/ActionManage.h"
#include "WarScene/BattleTools.h"
#include "engine/scene/ProgressBar.h"
#include "engine/scene/Sprite.h"
#include "support/NotificationRecorder.h"
#include "support/ScriptedServerTest.h"

namespace {

// One frame of the clock, added to a duration so that an action whose time has just run out has
// also taken its last step.
constexpr double kFrame = 1.0 / 60;

}  // namespace

// Drives one HUD on stage: the tests set the anger, press the button or add an award, advance the
// clock, and then read the bar, the glow, the labels and the recorded posts. The bar and the
// totals carry over from step to step within a test, so the order of the cases in the tables
// matters.
class BattleToolsTest : public ScriptedServerTest {
protected:
    void SetUp() override {
        ScriptedServerTest::SetUp();
        hud_ = buildScreen<BattleTools>("BattleTools");
        ASSERT_NE(hud_, nullptr);
        putOnStage(hud_, nullptr, 20);
        ASSERT_NE(hud_->angerBar(), nullptr);
        ASSERT_NE(hud_->skillGlow(), nullptr);
        posts_ = NotificationRecorder::create({Battle_Skill_Start, Battle_Reward_Anmi_Over});
        // A copy of the children as they stand after the build. flyingIcons() takes sprites
        // outside this list for flying ones, so it has to be filled before the first award.
        laidOut_ = hud_->children();
    }

    float anger() const { return hud_->angerBar()->percent(); }
    bool glowShown() const { return hud_->skillGlow()->visible(); }
    // Moves the bar and lets the move finish.
    void angerTo(float value) {
        hud_->to_progress_value(value);
        advance(BattleTools::kAngerSeconds + kFrame);
    }
    // The result is true even when the press starts nothing, so whether the skill was used must be
    // read from the posts.
    bool pressSkill() { return press(hud_, "on_battle_union_skill"); }
    static std::string textOf(lumen::Node* hud, const char* member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(hud, member));
        // The substitute text keeps a missing label apart from one that is merely empty.
        return label != nullptr ? label->getString() : std::string("(no label)");
    }

    // The icons flying on the HUD: sprites of the two icon frames that the
    // layout did not place, as (frame, position).
    struct Icon {
        std::string frame;
        lumen::Point at;
    };
    std::vector<Icon> flyingIcons() const {
        std::vector<Icon> icons;
        for (lumen::Node* child : hud_->children()) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(child);
            // The layout may hold sprites with the same icon frames beside the totals, so the
            // frame name alone would not tell a flying icon from a fixed one.
            if (sprite == nullptr || std::find(laidOut_.begin(), laidOut_.end(), child) != laidOut_.end()) continue;
            const std::string frame = sprite->imageName();
            if (frame == BattleTools::kGoldIcon || frame == BattleTools::kStoneIcon)
                icons.push_back({frame, sprite->position()});
        }
        return icons;
    }

    // Not an owning pointer: the stage keeps the HUD alive, so a test that detaches it must take
    // its own reference first.
    BattleTools* hud_ = nullptr;
    lumen::RefPtr<NotificationRecorder> posts_;
    std::vector<lumen::Node*> laidOut_;
};

TEST_F(BattleToolsTest, TheBarFillsUpwardsInTheFrameAndTheGlowWaitsHiddenBesideTheButton) {
    lumen::ProgressBar* bar = hud_->angerBar();
    lumen::Node* frame = findMember(hud_, "ang_sprite");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(bar->parent(), frame);
    EXPECT_EQ(bar->position(), lumen::Point(frame->contentSize().width / 2, frame->contentSize().height / 2));
    EXPECT_EQ(bar->type(), lumen::ProgressBar::Type::Bar);
    // With the midpoint at the bottom left and a change rate of 0 across and 1 up, the bar keeps
    // its full width and grows from the bottom.
    EXPECT_EQ(bar->midpoint(), lumen::Point(0, 0));
    EXPECT_EQ(bar->changeRate(), lumen::Point(0, 1));
    EXPECT_EQ(bar->sprite()->imageName(), BattleTools::kAngerFrame);
    EXPECT_FLOAT_EQ(bar->percent(), 0);

    // The glow sits with the button in the button's own group, not on the
    // HUD's root.
    lumen::Node* button = findMember(hud_, "union_skill_btn");
    ASSERT_NE(button, nullptr);
    // Without this check the next one would also pass with both the button and the glow directly
    // on the HUD.
    ASSERT_NE(button->parent(), hud_);
    EXPECT_EQ(hud_->skillGlow()->parent(), button->parent());
    EXPECT_EQ(hud_->skillGlow()->position(), button->position());
    EXPECT_FALSE(glowShown());
}

TEST_F(BattleToolsTest, TheGlowShowsAtFullAngerAndStaysUntilTheSkillIsUsed) {
    // A press at no anger does nothing.
    EXPECT_TRUE(pressSkill());
    EXPECT_EQ(posts_->count(Battle_Skill_Start), 0u);

    struct Step {
        float anger;
        float halfway;  // the bar's value half-way through the move
        bool glow;
    };
    // Each move starts where the last one ended: 0 to 40 passes 20, 40 to 100 passes 70, and 100
    // down to 60 passes 80. The last step leaves the glow on although the bar is below full.
    const Step steps[] = {{40, 20, false}, {100, 70, true}, {60, 80, true}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.anger);
        hud_->to_progress_value(step.anger);
        advance(BattleTools::kAngerSeconds / 2);
        EXPECT_NEAR(anger(), step.halfway, 1);
        advance(BattleTools::kAngerSeconds / 2 + kFrame);
        EXPECT_FLOAT_EQ(anger(), step.anger);
        EXPECT_EQ(glowShown(), step.glow);
    }
    // Below full anger the button still does nothing.
    EXPECT_TRUE(pressSkill());
    EXPECT_EQ(posts_->count(Battle_Skill_Start), 0u);
    EXPECT_TRUE(glowShown());
}

TEST_F(BattleToolsTest, APressCountsOnlyOnceTheBarHasReachedFullAnger) {
    hud_->to_progress_value(100);
    EXPECT_TRUE(glowShown());  // at once, while the bar still moves
    advance(BattleTools::kAngerSeconds / 2);
    // The glow is already on here, so this shows that the press is judged by the bar's present
    // value and not by the glow or by the value it is moving to.
    ASSERT_LT(anger(), 100);
    EXPECT_TRUE(pressSkill());
    EXPECT_EQ(posts_->count(Battle_Skill_Start), 0u);
    EXPECT_TRUE(glowShown());

    advance(BattleTools::kAngerSeconds / 2 + kFrame);
    ASSERT_FLOAT_EQ(anger(), 100);
    EXPECT_TRUE(pressSkill());
    ASSERT_EQ(posts_->count(Battle_Skill_Start), 1u);
    // The post carries the HUD itself as its object.
    EXPECT_EQ(posts_->posts()[0].object.get(), hud_);
    EXPECT_FALSE(glowShown());
}

TEST_F(BattleToolsTest, TheSkillReplyHidesTheGlowWhateverItsRetWhileTheHudIsOnStage) {
    struct Case {
        const char* name;
        const char* reply;
    };
    const Case cases[] = {{"accepted", kOk}, {"refused", kFailed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reply of the case before has hidden the glow, so it must be brought back for each
        // case, or the check after the exchange would prove nothing.
        angerTo(100);
        ASSERT_TRUE(glowShown());
        // The launch is sent directly and the button is not pressed, so only the reply can hide
        // the glow.
        exchange({[] { ActionManage::shareManager()->action_send_logic_battle_launch_skill(7, 1); },
                  gameserver::kAction, 101, KIND_KEY(ACTION_BATTLE_LAUNCH_SKILL), c.reply});
        EXPECT_FALSE(glowShown());
    }

    // Off the stage the HUD no longer hears the reply.
    lumen::RefPtr<BattleTools> kept(hud_);
    hud_->detach(true);
    // Setting the anger works off the stage too and shows the glow, which the reply below must
    // then leave alone.
    hud_->to_progress_value(100);
    exchange({[] { ActionManage::shareManager()->action_send_logic_battle_launch_skill(7, 1); }, gameserver::kAction,
              101, KIND_KEY(ACTION_BATTLE_LAUNCH_SKILL), kOk});
    EXPECT_TRUE(glowShown());
}

TEST_F(BattleToolsTest, AnAwardAddsToTheShownTotalsFliesItsIconsAndEndsAfterHalfASecond) {
    const lumen::Point centre(160, 240);
    // The targets are fractions of the 320 by 480 screen: gold flies to (256, 465.6) and stone to
    // (150.4, 465.6), both from the centre.
    const lumen::Point goldTarget(0.8f * 320, 0.97f * 480);
    const lumen::Point stoneTarget(0.47f * 320, 0.97f * 480);
    struct Case {
        const char* name;
        const char* goldShown;
        const char* stoneShown;
        int gold;
        int stone;
        const char* goldAfter;
        const char* stoneAfter;
        std::vector<std::string> icons;  // the frames flying
        std::vector<lumen::Point> targets;
    };
    // All cases run on one HUD, so the totals shown at the start of a case are those the case
    // before left: 155 gold after the first, 30 stone after the second. Reordering them breaks the
    // chain.
    const Case cases[] = {
        {"gold read back from its text", "120", "0", 35, 0, "155", "0", {BattleTools::kGoldIcon}, {goldTarget}},
        {"no gold, only stone", "155", "0", 0, 30, "155", "30", {BattleTools::kStoneIcon}, {stoneTarget}},
        {"both on totals of earlier stages",
         "155",
         "30",
         5,
         10,
         "160",
         "40",
         {BattleTools::kGoldIcon, BattleTools::kStoneIcon},
         {goldTarget, stoneTarget}},
        {"nothing won", "160", "40", 0, 0, "160", "40", {}, {}},
    };
    auto* goldLabel = dynamic_cast<lumen::Label*>(findMember(hud_, "gold_label"));
    // The stone total stands in the label named exp_label.
    auto* stoneLabel = dynamic_cast<lumen::Label*>(findMember(hud_, "exp_label"));
    ASSERT_NE(goldLabel, nullptr);
    ASSERT_NE(stoneLabel, nullptr);
    // The text is set from outside the HUD, so reaching 155 after an award of 35 shows that the
    // total is read from the label and not kept in a separate counter.
    goldLabel->setString("120");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(goldLabel->getString(), c.goldShown);
        ASSERT_EQ(stoneLabel->getString(), c.stoneShown);
        posts_->clear();
        // The last two arguments, 3 and 4, appear in neither total. Both labels change within this
        // call, before an icon has moved.
        hud_->add_reward_animation(c.gold, c.stone, 3, 4);
        EXPECT_EQ(goldLabel->getString(), c.goldAfter);
        EXPECT_EQ(stoneLabel->getString(), c.stoneAfter);

        std::vector<std::string> frames;
        for (const Icon& icon : flyingIcons()) {
            frames.push_back(icon.frame);
            EXPECT_EQ(icon.at, centre);
        }
        EXPECT_EQ(frames, c.icons);

        advance(BattleTools::kFlySeconds / 2);
        const std::vector<Icon> midway = flyingIcons();
        ASSERT_EQ(midway.size(), c.targets.size());
        for (size_t i = 0; i < midway.size(); ++i) {
            // Half-way, the gold icon should be near (208, 352.8), the middle between (160, 240)
            // and its target; the tolerance is two points.
            EXPECT_NEAR(midway[i].at.x, (centre.x + c.targets[i].x) / 2, 2);
            EXPECT_NEAR(midway[i].at.y, (centre.y + c.targets[i].y) / 2, 2);
        }
        // Stops two frames short of the second half, with the icons still there and nothing
        // posted; the three frames after it then cross the end.
        advance(BattleTools::kRewardSeconds / 2 - 2 * kFrame);
        EXPECT_EQ(flyingIcons().size(), c.icons.size());
        EXPECT_EQ(posts_->count(Battle_Reward_Anmi_Over), 0u);

        advance(3 * kFrame);
        EXPECT_TRUE(flyingIcons().empty());
        // The end is posted in the last case as well, where nothing was won and no icon flew, so
        // whoever waits for it is not held up by an empty award.
        ASSERT_EQ(posts_->names(), std::vector<std::string>{Battle_Reward_Anmi_Over});
        EXPECT_EQ(posts_->posts()[0].object.get(), hud_);
        advance(1);
        EXPECT_EQ(posts_->count(Battle_Reward_Anmi_Over), 1u);
    }
}

TEST_F(BattleToolsTest, AMistypedOrMissingMemberLeavesItsPartOutAndTheRestWorks) {
    // A downloaded layout whose anger frame is a label and that has no
    // union-skill button.
    writeWritable("ccbi/BattleTools.ccbi", R"({"root": {"kind": "Layer", "class": "BattleTools", "children": [
        {"kind": "Label", "name": "ang_sprite", "text": ""},
        {"kind": "Label", "name": "gold_label", "text": "7"},
        {"kind": "Label", "name": "exp_label", "text": "1"}]}})");
    engine().files().purgeCache();  // as a download tells the file layer
    // Announced before the build, because the label in place of the anger frame is met while the
    // members are being assigned.
    log_.expectCheck("BattleTools.cpp", "assignMember");
    // A second HUD beside the one from SetUp. The recorder hears both, but nothing in this test
    // sets the first one going.
    BattleTools* hud = buildScreen<BattleTools>("BattleTools");
    ASSERT_NE(hud, nullptr);
    putOnStage(hud, nullptr, 20);
    // The two parts are missing for different reasons: the bar has no frame of the right kind to
    // sit in, and the glow has no button to stand beside.
    EXPECT_EQ(hud->angerBar(), nullptr);
    EXPECT_EQ(hud->skillGlow(), nullptr);

    hud->to_progress_value(100);
    // Called directly, as this layout has no button to press. With no bar to reach full anger, the
    // call must do nothing.
    hud->on_battle_union_skill(nullptr, lumen::kUpInside);
    EXPECT_EQ(posts_->count(Battle_Skill_Start), 0u);
    // The totals need only their labels: 7 and 3 make 10, 1 and 4 make 5, and the end of the award
    // is still posted once.
    hud->add_reward_animation(3, 4, 0, 0);
    EXPECT_EQ(textOf(hud, "gold_label"), "10");
    EXPECT_EQ(textOf(hud, "exp_label"), "5");
    advance(BattleTools::kRewardSeconds + kFrame);
    EXPECT_EQ(posts_->count(Battle_Reward_Anmi_Over), 1u);
}
