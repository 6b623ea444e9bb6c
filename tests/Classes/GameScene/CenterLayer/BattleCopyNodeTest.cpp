// A section's marker built from its packaged layout: the section's name
// and picture, a star per difficulty won and the timeline of its progress,
// drawn when it enters the stage; nothing without a section; its touch,
// also with no sender, tells the page which marker it is.
#include <gtest/gtest.h>

#include <string>

#include "GameData/StringConfig.h"
#include "GameScene/CenterLayer/BattleCopyNode.h"
#include "NotificationNames.h"
#include "PoCpp/battle_copy_section_log_pObject.h"
#include "engine/layout/Timelines.h"
#include "engine/scene/Sprite.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// A packaged section of chapter 1 (section 102) and its name's text id.
constexpr int kSectionName = 2600102;

// Only key "4", the difficulty won, varies between the cases. The other keys keep every log on the
// same section, so the name and picture expected stay the same.
battle_copy_section_log_pObject* logOf(int passed) {
    return battle_copy_section_log_pObject::createFromJson(R"({"0": 3, "1": 7, "2": 1, "3": 102, "4": )" +
                                                           std::to_string(passed) + "}");
}

}  // namespace

class BattleCopyNodeTest : public GameTest {
protected:
    // The game is launched and its login screen set aside before a marker is put on the stage.
    void SetUp() override {
        GameTest::SetUp();
        launch();
        setAsideLoginScreen();
        stepFrames(1);
    }
    // A marker of the section log (none when null), put on the stage.
    BattleCopyNode* marker(battle_copy_section_log_pObject* log) {
        auto* node = BattleCopyNode::createCCBNodeAndAnmitionmanage("BattleCopyNode", "BattleCopyNode");
        EXPECT_NE(node, nullptr);
        if (node == nullptr) return nullptr;
        // The log must be set before putOnStage, because the marker draws itself when it enters
        // the stage.
        node->set_battle_copy_section_log_object(log);
        node->setPosition(lumen::Point(160, 240));
        putOnStage(node);
        return node;
    }
    // A sprite that is missing from the layout counts as not shown, the same as a hidden one.
    static bool starShown(BattleCopyNode* node, int star) {
        lumen::Node* sprite = findMember(node, "star_sprite_" + std::to_string(star));
        return sprite != nullptr && sprite->visible();
    }
    // A missing label gives a text of its own, so a check for an empty name cannot pass merely
    // because the label is absent.
    static std::string textOf(BattleCopyNode* node, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(node, member));
        return label != nullptr ? label->getString() : "<no label>";
    }
};

// From 1 to 3 the value counts the stars lit from the left: 2 lights stars 1 and 2 and leaves 3
// dark. Values outside that range, 4 and -1 here, are drawn like 0, with no star and the timeline
// of a new section.
TEST_F(BattleCopyNodeTest, TheDifficultyWonDecidesTheStarsAndTheTimeline) {
    struct Case {
        int passed;
        bool stars[3];
        const char* timeline;
    } cases[] = {
        {0, {false, false, false}, BattleCopyNode::kNewTimeline},
        {1, {true, false, false}, BattleCopyNode::kPassedTimeline},
        {2, {true, true, false}, BattleCopyNode::kPassedTimeline},
        {3, {true, true, true}, BattleCopyNode::kPassedTimeline},
        {4, {false, false, false}, BattleCopyNode::kNewTimeline},
        {-1, {false, false, false}, BattleCopyNode::kNewTimeline},
    };
    const std::string name = StringConfig::shareConfig()->getString(kSectionName);
    // Without this check a missing text would be compared with an empty label, and the name test
    // would pass without proving anything.
    ASSERT_FALSE(name.empty());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.passed);
        BattleCopyNode* node = marker(logOf(c.passed));
        ASSERT_NE(node, nullptr);
        for (int star = 1; star <= 3; ++star) EXPECT_EQ(starShown(node, star), c.stars[star - 1]) << star;
        ASSERT_NE(node->getAnimationManager(), nullptr);
        EXPECT_EQ(node->getAnimationManager()->running(), c.timeline);
        EXPECT_EQ(textOf(node, "m_pName"), name);
        auto* icon = dynamic_cast<lumen::Sprite*>(findMember(node, "icon_sprite"));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->imageName(), "node_icon_2.png");
        // Each case builds a new marker, so the old one leaves the stage before the next enters at
        // the same position.
        node->detach(true);
    }
}

TEST_F(BattleCopyNodeTest, WithoutASectionNothingIsDrawn) {
    BattleCopyNode* node = marker(nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(textOf(node, "m_pName"), "");
    // An empty name means that no timeline was started, neither the new nor the passed one.
    EXPECT_EQ(node->getAnimationManager()->running(), "");
    for (int star = 1; star <= 3; ++star) EXPECT_FALSE(starShown(node, star)) << star;
}

TEST_F(BattleCopyNodeTest, ItsTouchPostsTheMarkerWithOrWithoutASender) {
    // The recorder is created before the touches, so that it hears both posts.
    lumen::RefPtr<NotificationRecorder> posts = NotificationRecorder::create({BATTLE_COPY_NODE_NOTIFICATION});
    BattleCopyNode* node = marker(logOf(1));
    ASSERT_NE(node, nullptr);
    ASSERT_TRUE(press(node, "on_select_click"));
    // The second post comes from a direct call with a null sender. Its object must still be the
    // marker, which shows that the handler posts itself and not whatever sent the touch.
    node->on_select_click(nullptr, 0);
    ASSERT_EQ(posts->count(BATTLE_COPY_NODE_NOTIFICATION), 2u);
    for (const auto& post : posts->posts()) EXPECT_EQ(post.object.get(), node);
}
