/*
 * Checks the engine's ready-made widgets: nine-patches, progress bars, shapes and clip nodes,
 * alone and on the stage. The fixture writes small images for them, and tests that need time put a
 * node on the scene and advance the engine by hand, so that actions reach exact halfway and end
 * values. Failed creation is checked twice over, by the null result and by what was logged.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/EngineTest.h"

using lumen::ClipNode;
using lumen::LogLevel;
using lumen::NinePatch;
using lumen::Node;
using lumen::Point;
using lumen::ProgressBar;
using lumen::ShapeNode;
using lumen::Size;
using lumen::Sprite;

class WidgetsTest : public EngineTest {
protected:
    // The base set-up comes first because the engine and its files are needed here. Panel.png
    // exists only as a file and button.png only as a frame of the sheet; the tests of missing
    // images depend on that split.
    void SetUp() override {
        EngineTest::SetUp();
        writePng("panel.png", 40, 20);
        writeSheet("ui.json", "ui.png", {{"button.png", 30, 12}});
        ASSERT_TRUE(engine().frames().loadSheet("ui.json"));
    }
};

TEST_F(WidgetsTest, NinePatchIsItsImageSizeUntilGivenOne) {
    NinePatch* panel = NinePatch::create("panel.png");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->preferredSize(), Size(40, 20));
    EXPECT_EQ(panel->contentSize(), Size(40, 20));
    EXPECT_EQ(panel->anchor(), Point(0.5f, 0.5f));
    EXPECT_EQ(panel->texture()->name(), "panel.png");
    panel->setPreferredSize(Size(200, 60));
    EXPECT_EQ(panel->contentSize(), Size(200, 60));

    NinePatch* button = NinePatch::createWithFrameName("button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->preferredSize(), Size(30, 12));
    EXPECT_EQ(button->frame(), engine().frames().find("button.png"));
    EXPECT_EQ(button->texture()->name(), "ui.png");
    EXPECT_EQ(button->imageName(), "button.png");
}

TEST_F(WidgetsTest, NinePatchOfAMissingImageIsNullWithOneLine) {
    const struct {
        const char* what;
        std::function<NinePatch*()> make;
    } cases[] = {
        {"missing file", [] { return NinePatch::create("nothing.png"); }},
        {"frame name as file", [] { return NinePatch::create("button.png"); }},
        {"missing frame", [] { return NinePatch::createWithFrameName("panel.png"); }},
    };
    for (const auto& c : cases) {
        // The cases hold functions, not finished widgets, so each creation runs after this clear
        // and its single error is counted alone.
        log_.clear();
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(log_.count(LogLevel::Error), 1u) << c.what;
    }
}

TEST_F(WidgetsTest, ProgressKeepsThePercentAsGivenAndDrawsItClamped) {
    Sprite* fill = Sprite::createWithFrameName("button.png");
    ProgressBar* bar = ProgressBar::create(fill);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->sprite(), fill);
    EXPECT_EQ(bar->contentSize(), Size(30, 12));
    EXPECT_EQ(bar->anchor(), Point(0.5f, 0.5f));
    const struct {
        float percent;
        float drawn;
    } cases[] = {{-20, 0}, {0, 0}, {55.5f, 55.5f}, {100, 100}, {130, 100}, {NAN, 0}};
    for (const auto& c : cases) {
        bar->setPercent(c.percent);
        // NaN is unequal even to itself, so the stored percent cannot be compared in that case;
        // only the drawn value of 0 is checked.
        if (!std::isnan(c.percent)) {
            EXPECT_EQ(bar->percent(), c.percent);
        }
        EXPECT_EQ(bar->drawnPercent(), c.drawn) << c.percent;
    }

    // The expected check failure is announced before the call that sets it off.
    log_.expectCheck("ProgressBar.cpp", "create");
    EXPECT_EQ(ProgressBar::create(nullptr), nullptr);
}

TEST_F(WidgetsTest, ProgressToDrivesTheBarPastTheEnd) {
    ProgressBar* bar = ProgressBar::create(Sprite::createWithFile("panel.png"));
    bar->setType(ProgressBar::Type::Bar);
    scene()->addChild(bar);
    bar->setPercent(20);
    bar->runAction(lumen::ProgressTo::create(1.0f, 150));
    // Halfway from 20 to 150 is 20 + 130 * 0.5 = 85, still under the drawing limit; the second
    // half passes 100, where only the drawn value stops.
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(bar->percent(), 85);
    EXPECT_FLOAT_EQ(bar->drawnPercent(), 85);
    engine().advance(0.5);
    EXPECT_EQ(bar->percent(), 150);
    EXPECT_EQ(bar->drawnPercent(), 100);
    EXPECT_EQ(bar->runningActionCount(), 0u);
}

TEST_F(WidgetsTest, ShapeContainmentFollowsTheEvenOddRule) {
    ShapeNode* shape = ShapeNode::create();
    const lumen::Color4B fill(0, 0, 0, 255);
    // A U: the notch between the arms is outside.
    shape->addPolygon({{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}}, fill, 0, fill);
    // A five-pointed star drawn as one self-crossing line, round (100, 0):
    // under even-odd its centre pentagon is a hole.
    std::vector<Point> star;
    // Steps of 144 degrees join every second point of a regular pentagon, so the outline crosses
    // itself. The first point is the top one, at (100, 10), which puts (100, 8) inside its arm and
    // (100, 12) beyond the tip.
    for (int k = 0; k < 5; ++k) {
        double a = (90 + 144 * k) * 3.14159265358979 / 180;
        star.emplace_back(static_cast<float>(100 + 10 * std::cos(a)), static_cast<float>(10 * std::sin(a)));
    }
    shape->addPolygon(star, fill, 1, fill);
    shape->addPolygon({{0, 50}, {10, 50}}, fill, 0, fill);  // a line encloses nothing
    // An odd number of crossed edges means inside. Going right from (15, 5) crosses only the edge
    // at x = 30, while from (15, 20), in the notch, it crosses those at x = 20 and x = 30.
    const struct {
        Point p;
        bool inside;
    } cases[] = {
        {{5, 20}, true},  {{25, 25}, true},  {{15, 5}, true},  {{15, 20}, false},  {{35, 5}, false},
        {{-1, 5}, false}, {{100, 0}, false}, {{100, 8}, true}, {{100, 12}, false}, {{5, 50}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shape->containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
    }
    shape->clear();
    EXPECT_FALSE(shape->containsPoint(Point(5, 20)));
}

TEST_F(WidgetsTest, ClipNodeTakesAParentlessStencilOnAndOffTheStage) {
    lumen::RefPtr<ShapeNode> stencil = ShapeNode::create();  // still looked at once replaced
    ClipNode* clip = ClipNode::create(stencil.get());
    // The stencil has no parent, so its action advances only because the clip node takes it onto
    // the stage; half of the one-second move to x = 10 gives 5.
    stencil->runAction(lumen::MoveTo::create(1.0f, Point(10, 0)));
    scene()->addChild(clip);
    EXPECT_TRUE(stencil->onStage());
    engine().advance(0.5);
    EXPECT_FLOAT_EQ(stencil->position().x, 5);

    ShapeNode* next = ShapeNode::create();
    clip->setStencil(next);
    EXPECT_TRUE(next->onStage());
    EXPECT_FALSE(stencil->onStage());
    clip->detach();
    EXPECT_FALSE(next->onStage());

    // A stencil that lives elsewhere in the tree is its parent's business.
    Node* holder = Node::create();
    scene()->addChild(holder);
    ShapeNode* shared = ShapeNode::create();
    holder->addChild(shared);
    ClipNode* other = ClipNode::create(shared);
    scene()->addChild(other);
    // The holder still has the shared stencil on the stage, so a clip node leaving must not take
    // it off.
    other->detach();
    EXPECT_TRUE(shared->onStage());
}

TEST_F(WidgetsTest, TreeDumpDescribesEachWidget) {
    Node* root = Node::create();
    root->addChild(NinePatch::create("panel.png"));
    ProgressBar* bar = ProgressBar::create(Sprite::createWithFile("panel.png"));
    bar->setType(ProgressBar::Type::Bar);
    // Above 100 on purpose: the dump has to show the percent as given, not the clamped value that
    // is drawn.
    bar->setPercent(120);
    root->addChild(bar);
    ClipNode* clip = ClipNode::create(ShapeNode::create());
    clip->setInverted(true);
    root->addChild(clip);
    root->addChild(lumen::ParticleNode::create("fx/spark.plist"));
    std::string dump = lumen::dumpTree(root);
    for (const char* detail :
         {"image=panel.png", "bar percent=120", "stencil=ShapeNode inverted", "file=fx/spark.plist"}) {
        EXPECT_NE(dump.find(detail), std::string::npos) << detail << "\n" << dump;
    }
}
