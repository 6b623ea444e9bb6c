/*
 * Plays visual effects inside a launched game and checks what can be observed from outside: the
 * sound started, the node leaving the tree when its timeline ends, and the notification posted.
 * The fixture puts one layer under the root, and the tests add their effects to it, move time with
 * advance() and look for the effect again. A recorder collects the close notifications, so a test
 * can count how often an effect reported its end. The later tests cover the digit layout of a
 * number label, a battle effect that names itself in its end notification, and the tip on the
 * waiting animation.
 */
#include <string>
#include <vector>

#include "LoadingAnimationNode.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "NumberFontLabelOne.h"
#include "PlayEffect.h"
#include "UIEffect.h"
#include "UIEffectLand.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

class EffectsTest : public GameTest {
protected:
    // The recorder is created before a test plays anything, so no close goes uncounted.
    void SetUp() override {
        GameTest::SetUp();
        launch();
        closes_ = NotificationRecorder::create({uieffect_close});
        page_ = lumen::Layer::create();
        root()->addChild(page_, 1);
    }
    // Searches below page_ and gives null when no effect is there, which is how the tests see that
    // an effect has ended.
    UIEffect* effect() { return findFirst<UIEffect>(page_); }
    lumen::RefPtr<NotificationRecorder> closes_;
    lumen::Layer* page_ = nullptr;
};

TEST_F(EffectsTest, OnlyGuideKindsTellTheGuideWhenTheyEnd) {
    // One play: the kind, whether the guide is running, the closes expected and the one audio call
    // expected.
    struct Case {
        int kind;
        bool guide;
        size_t posts;
        const char* sound;
    };
    // Inside the guide, kinds 5, 0 and 42 post one close while 4 and 9 post none. Kind 5 outside
    // the guide also posts none, so both the kind and the guide flag decide. The sound depends on
    // the kind alone: 0 and 9 use the sj sound, the others here the qh sound.
    for (const Case& c : {Case{5, true, 1, "effect qh_sound.mp3"}, Case{4, true, 0, "effect qh_sound.mp3"},
                          Case{0, true, 1, "effect sj_sound.mp3"}, Case{42, true, 1, "effect qh_sound.mp3"},
                          Case{5, false, 0, "effect qh_sound.mp3"}, Case{9, true, 0, "effect sj_sound.mp3"}}) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.guide ? " in the guide" : ""));
        // The recorder and the audio log live on through the loop, so both are emptied to make the
        // counts belong to one case.
        closes_->clear();
        engine().audio().clearCalls();
        root()->setNewbieGuide(c.guide);
        PlayEffect::playEffect(page_, c.kind, false);
        ASSERT_NE(effect(), nullptr);
        EXPECT_EQ(effect()->z(), 99999);
        // The whole call list is compared, so a second sound would fail the case too.
        EXPECT_EQ(engine().audio().calls(), std::vector<std::string>{c.sound});
        advance(1.3);  // the timeline ends: the effect removes itself
        EXPECT_EQ(effect(), nullptr);
        EXPECT_EQ(closes_->posts().size(), c.posts);
    }
}

// The last argument of playEffect decides whether a tap ends the effect early. In both modes the
// touch must not reach the layer underneath.
TEST_F(EffectsTest, ClickCloseAgainstSwallowedTouches) {
    int pressed = 0;
    class Below : public lumen::Layer {
    public:
        // Counts the touches that reach this layer. It holds only a pointer to the test's local
        // counter, so no touch may be delivered to it once the test body has returned.
        explicit Below(int* n) : n_(n) {}
        bool onTouchBegan(lumen::Touch*) override {
            ++*n_;
            return true;
        }

    private:
        int* n_;
    };
    // Added without a z order, so it lies beneath the effect, whose z is 99999. It takes touches
    // in the same place the taps land, and its count stays 0 only if the effect swallows them.
    auto* below = lumen::make<Below>(&pressed);
    below->setTouchMode(lumen::Layer::TouchMode::OneByOne);
    below->setTouchEnabled(true);
    page_->addChild(below);

    root()->setNewbieGuide(true);
    // Kind 5 in the guide posts one close per run, so the number of posts shows how many times the
    // effect ended.
    PlayEffect::playEffect(page_, 5, false);
    tap(lumen::Point(160, 240));
    EXPECT_NE(effect(), nullptr);  // swallowed, still playing
    EXPECT_EQ(pressed, 0);
    advance(1.0);
    EXPECT_EQ(effect(), nullptr);
    EXPECT_EQ(closes_->posts().size(), 1u);

    PlayEffect::playEffect(page_, 5, true);
    tap(lumen::Point(160, 240));
    EXPECT_EQ(effect(), nullptr);  // closed at once
    EXPECT_EQ(pressed, 0);
    advance(2.0);
    EXPECT_EQ(closes_->posts().size(), 2u);  // once, not again when the timeline would have ended
}

// With scale 0.6 a digit takes 7.2 points, so the centres lie at 3.6, 10.8, 18.0 and 25.2 for
// 1203. The label is 0.3 of a digit wider than its digits: 28.8 + 3.6 = 32.4 points. Its height
// stays the unscaled 16.
TEST_F(EffectsTest, NumberLabelDigitsWidthAndCentring) {
    NumberFontLabelOne* label = NumberFontLabelOne::create();
    // The digit frames are 24 x 32 pixels: 12 x 16 points at content scale 2.
    const float w = 12;
    const float h = 16;
    struct Case {
        int value;
        std::vector<std::string> digits;
    };
    // A negative value is shown as a single 0. One label serves all three values, so going from
    // four digits back to one also checks that the old sprites are removed.
    for (const Case& c : {Case{0, {"red_0.png"}}, Case{1203, {"red_1.png", "red_2.png", "red_0.png", "red_3.png"}},
                          Case{-45, {"red_0.png"}}}) {
        SCOPED_TRACE(c.value);
        label->upload_value(c.value);
        ASSERT_EQ(label->childCount(), c.digits.size());
        for (size_t i = 0; i < c.digits.size(); ++i) {
            auto* digit = dynamic_cast<lumen::Sprite*>(label->children()[i]);
            ASSERT_NE(digit, nullptr);
            EXPECT_EQ(digit->imageName(), c.digits[i]);
            EXPECT_FLOAT_EQ(digit->scaleX(), 0.6f);
            EXPECT_FLOAT_EQ(digit->position().x, 0.6f * w * static_cast<float>(i) + 0.3f * w);
            EXPECT_FLOAT_EQ(digit->position().y, 0.5f * h);
        }
        EXPECT_FLOAT_EQ(label->contentSize().width, 0.6f * w * static_cast<float>(c.digits.size()) + 0.3f * w);
        EXPECT_FLOAT_EQ(label->contentSize().height, h);
    }
}

TEST_F(EffectsTest, BattleEffectsReportTheirEndWithThemselves) {
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({UIEFFECTLAND_END_NOTIFICATION});
    UIEffectLand* land = UIEffectLand::createCCBNodeAndAnmitionmanage("effect11", "UIEffectLand");
    ASSERT_NE(land, nullptr);
    land->action_blend();
    for (lumen::Node* child : land->children()) {
        if (auto* s = dynamic_cast<lumen::Sprite*>(child)) {
            EXPECT_EQ(s->blend(), lumen::BlendFunc::additive());
        }
    }
    // Holds a reference, because the effect leaves its parent when it ends and is still compared
    // and asked for its parent afterwards.
    lumen::RefPtr<UIEffectLand> keep = land;
    page_->addChild(land);
    advance(1.0);
    ASSERT_EQ(ends->posts().size(), 1u);
    EXPECT_EQ(ends->posts()[0].object.get(), land);
    EXPECT_EQ(land->parent(), nullptr);
}

TEST_F(EffectsTest, TheWaitingAnimationShowsATip) {
    // The table has a single row, so the expected text is the same whichever row is picked.
    writeWritable("Json/tip.json", R"([{"str": "强化装备可以提升战力"}])");
    // The game was launched before this file was written, so cached contents are dropped to have
    // the new table read.
    engine().files().purgeCache();
    auto* loading =
        LoadingAnimationNode::createCCBNodeAndAnmitionmanage("LoadingAnimationNode", "LoadingAnimationNode");
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->tipLabel()->getString(), "强化装备可以提升战力");
}
