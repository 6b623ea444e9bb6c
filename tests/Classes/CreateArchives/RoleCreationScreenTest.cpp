// Role creation on its own: the starting-card carousel (its buttons, its
// places and timing, swipes), the hand-over to the name step, and the
// random names of the name box, with the packaged layouts and tables.
#include <stdlib.h>

#include <cmath>
#include <string>
#include <vector>

#include "CreateArchives/CreateArchivesLayer.h"
#include "CreateArchives/CreateNameLayer.h"
#include "CreateArchives/CreateSelectLayer.h"
#include "GameData/LoadConfig.h"
#include "GameData/StringConfig.h"
#include "GameData/create_role_cardObject.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "engine/base/String.h"
#include "support/GameTest.h"
#include "support/NotificationRecorder.h"

namespace {

// The three places at the 320 x 480 design size, and the time a card takes:
// the way from the centre to the right place at 640 points a second.
const lumen::Point kCentre(160, 240);
const lumen::Point kRight(0.831f * 320, 0.625f * 480);
const lumen::Point kLeft(0.17f * 320, 0.625f * 480);
const float kMoveSeconds = std::hypot(kRight.x - kCentre.x, kRight.y - kCentre.y) / 640;

// A row of the swipe area, clear of the cards and the buttons.
constexpr float kSwipeY = 420;

}  // namespace

class RoleCreationScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        recorder_ = NotificationRecorder::create({CREATE_SELECT_TO_NEXT});
    }

    // The screen as the login reply shows it, its opening run to its end.
    CreateArchivesLayer* openScreen() {
        CreateArchivesLayer* screen = CreateArchivesLayer::create();
        root()->replayerLayer(screen);
        EXPECT_EQ(root()->getCurrLayer(), screen);
        screen_ = screen;
        select_ = screen->selectLayer();
        name_ = screen->nameLayer();
        EXPECT_NE(select_, nullptr);
        EXPECT_NE(name_, nullptr);
        advance(kMoveSeconds);
        return screen;
    }

    // A table of the game replaced by a downloaded one.
    void replaceTable(const std::string& file, const std::string& json) {
        writeWritable("Json/" + file, json);
        engine().files().purgeCache();
    }

    lumen::Node* member(const std::string& name) { return findMember(select_, name); }

    static void expectAt(lumen::Node* node, lumen::Point place, float scale, const std::string& what) {
        SCOPED_TRACE(what);
        ASSERT_NE(node, nullptr);
        EXPECT_NEAR(node->position().x, place.x, 0.01);
        EXPECT_NEAR(node->position().y, place.y, 0.01);
        EXPECT_NEAR(node->scaleX(), scale, 0.001);
        EXPECT_NEAR(node->scaleY(), scale, 0.001);
    }

    // The carousel showing the card at the index: its mark alone white,
    // the three cards in their places, the card's description below.
    struct Arrangement {
        int index;
        const char* white;
        const char* centre;
        const char* right;
        const char* left;
    };
    static const Arrangement& arrangementOf(int index) {
        static const Arrangement kTable[] = {
            {0, "sprite_1", "node_3", "node_1", "node_2"},
            {1, "sprite_2", "node_2", "node_3", "node_1"},
            {2, "sprite_3", "node_1", "node_2", "node_3"},
        };
        return kTable[index];
    }
    void expectShowing(int index) {
        SCOPED_TRACE("showing index " + std::to_string(index));
        const Arrangement& a = arrangementOf(index);
        EXPECT_EQ(select_->get_selectType(), index);
        for (const char* mark : {"sprite_1", "sprite_2", "sprite_3"}) {
            lumen::Node* sprite = member(mark);
            ASSERT_NE(sprite, nullptr);
            const uint8_t shade = std::string(mark) == a.white ? 255 : 166;
            EXPECT_EQ(sprite->color(), lumen::Color3B(shade, shade, shade)) << mark;
        }
        expectAt(member(a.centre), kCentre, 1.2f, a.centre);
        EXPECT_EQ(member(a.centre)->z(), 1);
        expectAt(member(a.right), kRight, 0.7f, a.right);
        expectAt(member(a.left), kLeft, 0.7f, a.left);
        auto* row = LoadConfig::load_config_for_filename(1)->at<create_role_cardObject>(static_cast<size_t>(index));
        const std::string text = StringConfig::shareConfig()->getString(row->getcreate_role_card_desc());
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(static_cast<lumen::Label*>(member("des_ttf"))->getString(), text);
    }

    // Shows the card at the index and lets the cards get there.
    void showCard(int index) {
        select_->selectSpriteImageChanage(index);
        advance(kMoveSeconds);
    }

    // The card types posted to the name step, in order.
    std::vector<std::string> handedOn() const {
        std::vector<std::string> types;
        for (const auto& post : recorder_->posts()) {
            auto* text = dynamic_cast<lumen::String*>(post.object.get());
            types.push_back(text != nullptr ? text->text() : "(no text)");
        }
        return types;
    }
    static std::string cardTypeOf(int index) {
        auto* row = LoadConfig::load_config_for_filename(1)->at<create_role_cardObject>(static_cast<size_t>(index));
        return std::to_string(row->getcreate_role_card_card_type());
    }

    lumen::RefPtr<NotificationRecorder> recorder_;
    CreateArchivesLayer* screen_ = nullptr;
    CreateSelectLayer* select_ = nullptr;
    CreateNameLayer* name_ = nullptr;
};

TEST_F(RoleCreationScreenTest, TheCarouselOpensOnTheThirdCardAndEachButtonBringsItsCardToTheCentre) {
    openScreen();
    expectShowing(2);
    EXPECT_TRUE(select_->visible());
    EXPECT_FALSE(name_->visible());

    // Button 1 shows index 0, button 3 index 1, button 2 index 2; every card
    // moves and scales over the same time.
    struct Case {
        const char* button;
        int index;
    };
    for (const Case& c : {Case{"on_select_click_1", 0}, Case{"on_select_click_3", 1}, Case{"on_select_click_2", 2}}) {
        SCOPED_TRACE(c.button);
        const Arrangement& a = arrangementOf(c.index);
        const lumen::Point from = member(a.centre)->position();
        ASSERT_TRUE(press(select_, c.button));
        advance(kMoveSeconds / 2);
        lumen::Node* centre = member(a.centre);
        EXPECT_NEAR(centre->position().x, (from.x + kCentre.x) / 2, 0.5);
        EXPECT_NEAR(centre->position().y, (from.y + kCentre.y) / 2, 0.5);
        EXPECT_GT(std::abs(centre->scaleX() - 1.2f), 0.05);
        advance(kMoveSeconds / 2);
        expectShowing(c.index);
    }
    EXPECT_TRUE(recorder_->posts().empty());
}

TEST_F(RoleCreationScreenTest, ASwipeOfFiftyPointsTurnsTheCarouselAndAShorterOneDoesNothing) {
    openScreen();
    struct Case {
        const char* name;
        int start;
        lumen::Point from;
        std::vector<lumen::Point> moves;
        lumen::Point to;
        int shown;
    };
    const std::vector<Case> cases = {
        {"49 points to the left", 2, {200, kSwipeY}, {}, {151, kSwipeY}, 2},
        {"49 points to the right", 0, {100, kSwipeY}, {}, {149, kSwipeY}, 0},
        {"50 points to the left on the first card wraps to the last", 0, {200, kSwipeY}, {}, {150, kSwipeY}, 2},
        {"50 points to the right on the last card wraps to the first", 2, {100, kSwipeY}, {}, {150, kSwipeY}, 0},
        {"to the right goes forward", 0, {100, kSwipeY}, {}, {220, kSwipeY}, 1},
        {"to the left goes back", 1, {220, kSwipeY}, {}, {100, kSwipeY}, 0},
        {"50 points up and left together go back", 1, {200, 350}, {}, {170, 390}, 0},
        {"straight up goes forward", 1, {100, 350}, {}, {100, 400}, 2},
        {"far moves that end near the start do nothing",
         1,
         {100, kSwipeY},
         {{300, kSwipeY}, {10, 300}},
         {120, kSwipeY},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        showCard(c.start);
        touchBegin(c.from);
        for (lumen::Point p : c.moves) touchMove(p);
        touchEnd(c.to);
        advance(kMoveSeconds);
        expectShowing(c.shown);
    }
}

TEST_F(RoleCreationScreenTest, DoneHandsTheChosenCardTypeToTheNameStepAndSwipesStopThere) {
    openScreen();
    ASSERT_TRUE(press(select_, "on_select_click_3"));  // index 1
    advance(kMoveSeconds);
    ASSERT_TRUE(press(select_, "on_done_click"));

    EXPECT_EQ(handedOn(), std::vector<std::string>{cardTypeOf(1)});
    EXPECT_EQ(screen_->chosenCardType(), std::stoi(cardTypeOf(1)));
    EXPECT_TRUE(screen_->inNameStep());
    EXPECT_FALSE(select_->visible());
    EXPECT_TRUE(name_->visible());
    EXPECT_EQ(name_->getAnimationManager()->running(), "open");

    // The hidden carousel no longer turns, whichever way the finger goes.
    for (float to : {0.f, 320.f}) {
        drag(lumen::Point(160, kSwipeY), lumen::Point(to, kSwipeY));
        advance(kMoveSeconds);
        expectShowing(1);
    }
    // Its own buttons are hidden with it.
    EXPECT_FALSE(press(select_, "on_done_click"));
    EXPECT_EQ(recorder_->posts().size(), 1u);
}

TEST_F(RoleCreationScreenTest, AnyTimelineEndStartsOneGlowPulseAndTheEndOfCloseGoesOnToTheNameStep) {
    openScreen();
    lumen::Node* glow = member("eff_sprite");
    ASSERT_NE(glow, nullptr);
    // The autoplayed opening ends now: the glow shrinks to 0.8 over 0.8 s
    // and grows back over the next 0.8 s, again and again.
    finishTimelines(select_);
    const std::vector<std::pair<double, float>> pulse = {{0.4, 0.9f}, {0.4, 0.8f}, {0.8, 1.0f},
                                                         {0.8, 0.8f}, {0.8, 1.0f}, {0.4, 0.9f}};
    for (const auto& [seconds, scale] : pulse) {
        advance(seconds);
        EXPECT_NEAR(glow->scaleX(), scale, 0.01);
    }
    EXPECT_TRUE(recorder_->posts().empty());

    // The end of "close", half-way through a shrink, posts the chosen card
    // type as done does and hides the carousel; the glow keeps its one
    // pulse (a second one, from 0.9, would take it down to 0.72).
    ASSERT_TRUE(select_->runTimeline("close"));
    finishTimelines(select_);
    EXPECT_EQ(handedOn(), std::vector<std::string>{cardTypeOf(2)});
    EXPECT_FALSE(select_->visible());
    EXPECT_TRUE(name_->visible());
    for (const auto& [seconds, scale] : std::vector<std::pair<double, float>>{{0.4, 0.8f}, {0.4, 0.9f}, {0.4, 1.0f}}) {
        advance(seconds);
        EXPECT_NEAR(glow->scaleX(), scale, 0.01);
    }
}

TEST_F(RoleCreationScreenTest, ACardWithoutARowShowsNoTextAndItsDoneSendsNothing) {
    // Two starting cards only: the third place of the carousel, where it
    // opens, has none.
    replaceTable("create_role_card.json",
                 R"([{"id": 1, "card_type": 10013, "desc": 3300001}, {"id": 2, "card_type": 10023, "desc": 3300002}])");
    openScreen();
    EXPECT_EQ(select_->get_selectType(), 2);
    EXPECT_EQ(static_cast<lumen::Label*>(member("des_ttf"))->getString(), "");

    ASSERT_TRUE(press(select_, "on_done_click"));
    ASSERT_TRUE(select_->runTimeline("close"));
    finishTimelines(select_);
    EXPECT_TRUE(recorder_->posts().empty());
    EXPECT_TRUE(select_->visible());
    EXPECT_FALSE(screen_->inNameStep());

    // A card with a row still goes on.
    ASSERT_TRUE(press(select_, "on_select_click_1"));
    EXPECT_EQ(static_cast<lumen::Label*>(member("des_ttf"))->getString(),
              StringConfig::shareConfig()->getString(3300001));
    ASSERT_TRUE(press(select_, "on_done_click"));
    EXPECT_EQ(handedOn(), std::vector<std::string>{"10013"});
}

TEST_F(RoleCreationScreenTest, TheNameBoxTakesTheButtonsPlaceWithANameDrawnFromTheClockSeed) {
    const std::vector<std::string> first = {"赵", "钱", "孙", "李", "周"};
    const std::vector<std::string> second = {"一", "二", "三", "四", "五", "六", "七"};
    auto rows = [](const std::vector<std::string>& texts) {
        std::string json = "[";
        for (const std::string& text : texts) json += (json.size() > 1 ? ",{\"str\":\"" : "{\"str\":\"") + text + "\"}";
        return json + "]";
    };
    replaceTable("frist_name.json", rows(first));
    replaceTable("second_name.json", rows(second));

    for (int64_t seed : {kStartEpoch, kStartEpoch + 1, kStartEpoch + 3600}) {
        SCOPED_TRACE(seed);
        // The platform's own 48-bit generator, seeded alike, says which names come.
        ::srand48(static_cast<long>(seed));
        std::vector<std::string> expected;
        for (int i = 0; i < 3; ++i) {
            const std::string a = first[static_cast<size_t>(::lrand48()) % first.size()];
            expected.push_back(a + second[static_cast<size_t>(::lrand48()) % second.size()]);
        }

        setNow(seed);
        openScreen();
        lumen::EditBox* box = name_->nameBox();
        ASSERT_NE(box, nullptr);
        auto* button = static_cast<lumen::Button*>(findMember(name_, "name_input_btn"));
        EXPECT_EQ(box->parent(), button->parent());
        EXPECT_EQ(box->contentSize(), button->preferredSize());
        EXPECT_EQ(box->position(), button->position());
        ASSERT_NE(box->background(), nullptr);
        EXPECT_EQ(box->background()->imageName(), CreateNameLayer::kBoxFrame);
        EXPECT_EQ(box->text(), expected[0]);

        ASSERT_TRUE(press(select_, "on_done_click"));
        ASSERT_TRUE(press(name_, "on_rand_name_click"));
        EXPECT_EQ(box->text(), expected[1]);
        ASSERT_TRUE(press(name_, "on_rand_name_click"));
        EXPECT_EQ(box->text(), expected[2]);
    }
}
