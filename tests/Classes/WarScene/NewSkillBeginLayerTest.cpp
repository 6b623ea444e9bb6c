// The wind-up of a skill on the manual clock: the dimmer over the field,
// the skill's effect at the card, and the end of the layer with the first
// effect of the field that ends, its own or one that was already playing.
#include <string>

#include "NotificationNames.h"
#include "UIEffectLand.h"
#include "WarScene/NewSkillBeginLayer.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

class NewSkillBeginLayerTest : public PackagedAssetsTest {
protected:
    void SetUp() override {
        PackagedAssetsTest::SetUp();
        ends_ = NotificationRecorder::create({NEWSKILLBEGINLAYER_NOTIFICATION});
        field_ = lumen::Layer::create();
        putOnStage(field_);
    }
    // A wind-up of `layout` at `point` on the field, as the field adds it.
    NewSkillBeginLayer* windUp(const std::string& layout, bool dimmed, lumen::Point point = lumen::Point(90, 120)) {
        NewSkillBeginLayer* layer = NewSkillBeginLayer::create();
        layer->set_ccbi_name(layout);
        layer->get_color_layer()->setVisible(dimmed);
        layer->action_play_effect(point);
        field_->addChild(layer, 999);
        return layer;
    }
    // An effect of the field that is not the wind-up's (an entrance).
    UIEffectLand* entrance() {
        UIEffectLand* effect = UIEffectLand::createCCBNodeAndAnmitionmanage("effect11", "UIEffectLand");
        field_->addChild(effect);
        return effect;
    }

    lumen::RefPtr<NotificationRecorder> ends_;
    lumen::Layer* field_ = nullptr;
};

TEST_F(NewSkillBeginLayerTest, TheWindUpDimsAsAskedAndPlaysItsEffectAtTheCard) {
    for (bool dimmed : {true, false}) {
        SCOPED_TRACE(dimmed ? "dimmed" : "not dimmed");
        NewSkillBeginLayer* layer = windUp("song_skill_12", dimmed, lumen::Point(90, 120));
        EXPECT_EQ(layer->get_ccbi_name(), "song_skill_12");
        ASSERT_EQ(layer->childCount(), 2u);
        auto* dimmer = dynamic_cast<lumen::ColorLayer*>(layer->children()[0]);
        ASSERT_NE(dimmer, nullptr);
        EXPECT_EQ(dimmer, layer->get_color_layer());
        EXPECT_EQ(dimmer->fill(), lumen::Color4B(0, 0, 0, 150));
        EXPECT_EQ(dimmer->visible(), dimmed);
        auto* effect = dynamic_cast<UIEffectLand*>(layer->children()[1]);
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->get_type(), 3);
        EXPECT_EQ(effect->position(), lumen::Point(90, 120));
        for (lumen::Node* child : effect->children()) {
            if (auto* sprite = dynamic_cast<lumen::Sprite*>(child)) {
                EXPECT_EQ(sprite->blend(), lumen::BlendFunc::additive());
            }
        }
        field_->clearChildren();
    }
}

TEST_F(NewSkillBeginLayerTest, TheWindUpEndsWithTheFirstEffectThatEnds) {
    struct Case {
        const char* name;
        double entranceAhead;  // how long an entrance has played when the wind-up starts; < 0: none
        double endsAfter;      // when the wind-up goes, from its start
    };
    // "song_skill_12" plays 0.5 s, the entrance "effect11" 1.0 s.
    const Case cases[] = {
        {"its own effect", -1, 0.5},
        {"an entrance that ends first", 0.8, 0.2},
        {"an entrance that ends later", 0.2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ends_->clear();
        if (c.entranceAhead >= 0) {
            entrance();
            advance(c.entranceAhead);
        }
        lumen::RefPtr<NewSkillBeginLayer> layer = windUp("song_skill_12", true);
        advance(c.endsAfter - 0.01);
        EXPECT_TRUE(ends_->posts().empty());
        EXPECT_EQ(layer->parent(), field_);
        advance(0.01);
        ASSERT_EQ(ends_->posts().size(), 1u);
        EXPECT_EQ(ends_->posts()[0].object.get(), layer.get());
        EXPECT_EQ(layer->parent(), nullptr);
        advance(1.5);  // the effects still playing end without it
        EXPECT_EQ(ends_->posts().size(), 1u);
        EXPECT_EQ(field_->childCount(), 0u);
        EXPECT_TRUE(log_.contains("NewSkillBeginLayer::effect_end"));
    }
}

TEST_F(NewSkillBeginLayerTest, OnlyWindUpsOnTheStageHearTheEffectsEnd) {
    lumen::RefPtr<NewSkillBeginLayer> waiting = NewSkillBeginLayer::create();
    waiting->set_ccbi_name("song_skill_12");
    waiting->action_play_effect(lumen::Point(0, 0));
    entrance();
    advance(1);
    EXPECT_TRUE(ends_->posts().empty());
    NewSkillBeginLayer* first = windUp("song_skill_11", false);
    NewSkillBeginLayer* second = windUp("song_union_1", true);
    lumen::RefPtr<NewSkillBeginLayer> keep[] = {first, second};
    advance(0.5);  // "song_skill_11" ends: both wind-ups go
    EXPECT_EQ(ends_->posts().size(), 2u);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(second->parent(), nullptr);
    EXPECT_EQ(waiting->parent(), nullptr);
}

// Held by nothing but the field, the layer goes while its own effect is
// still reporting its end.
TEST_F(NewSkillBeginLayerTest, AWindUpHeldOnlyByTheFieldGoesWithItsOwnEffect) {
    windUp("song_skill_12", true);
    lumen::RefPtr<NotificationRecorder> effects = NotificationRecorder::create({UIEFFECTLAND_END_NOTIFICATION});
    advance(0.5);
    EXPECT_EQ(effects->posts().size(), 1u);
    EXPECT_EQ(ends_->posts().size(), 1u);
    EXPECT_EQ(field_->childCount(), 0u);
}
