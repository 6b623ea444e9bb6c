// The hammer game on the in-game root with scripted logs and awards: what a
// roll gives, the cap of five moles up, the holes over a long run (no hole
// used twice at once, every hole used, holes standing at (0, 0) included),
// taps that score once and not after the time, the shown total against the
// result sent, and the labels of a hit.
#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "GameLayer.h"
#include "GameScene/CenterLayer/MiniGameHammer.h"
#include "GameScene/CenterLayer/MiniGameHammerCell.h"
#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/scene/Label.h"
#include "support/MiniGameTest.h"

namespace {

lumen::Point centreOf(lumen::Node* node) {
    const lumen::Rect box = node->worldBounds();
    return lumen::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
}

}  // namespace

class MiniGameHammerTest : public MiniGameTest {
protected:
    MiniGameHammer* openGame(int count = 3) { return MiniGameTest::openGame<MiniGameHammer>(count); }
    // No more moles come by themselves, and those up are gone.
    static void stopMoles(MiniGameHammer* game) {
        game->unschedule(timer_selector(MiniGameHammer::createCell));
        for (MiniGameHammerCell* mole : game->getCells()) mole->removeCell();
        ASSERT_TRUE(game->getCells().empty());
    }
    // One mole up, of a kind `wanted` accepts, risen; the others gone.
    static MiniGameHammerCell* oneMole(MiniGameHammer* game, bool (*wanted)(int kind)) {
        for (int tries = 0; tries < 200; ++tries) {
            game->createCell(0);
            for (MiniGameHammerCell* mole : game->getCells())
                if (!wanted(mole->getType())) mole->removeCell();
            std::vector<MiniGameHammerCell*> cells = game->getCells();
            while (cells.size() > 1) {
                cells.back()->removeCell();
                cells = game->getCells();
            }
            if (!cells.empty()) return cells[0];
        }
        return nullptr;
    }
    std::vector<lumen::Label*> hitLabels(MiniGameHammer* game) {
        std::vector<lumen::Label*> labels;
        for (lumen::Node* child : game->children())
            if (auto* label = dynamic_cast<lumen::Label*>(child)) labels.push_back(label);
        return labels;
    }
};

TEST_F(MiniGameHammerTest, ARollGivesTheMolesOfASecondAndTheMolesKind) {
    const struct { int roll, moles; } counts[] = {{0, 1}, {49, 1}, {50, 2}, {79, 2}, {80, 3}, {99, 3}};
    for (const auto& c : counts) EXPECT_EQ(MiniGameHammer::cellCountFor(c.roll), c.moles) << c.roll;

    const struct {
        int roll, kind, score;
    } kindsOf[] = {{0, 0, 1}, {44, 0, 1}, {45, 1, 2}, {69, 1, 2}, {70, 2, 3}, {84, 2, 3}, {85, 3, -1}, {99, 3, -1}};
    for (const auto& c : kindsOf) {
        SCOPED_TRACE(c.roll);
        EXPECT_EQ(MiniGameHammerCell::kindFor(c.roll), c.kind);
        lumen::RefPtr<MiniGameHammerCell> mole = MiniGameHammerCell::create();
        ASSERT_TRUE(mole->initSpriteWithType(c.kind));
        EXPECT_EQ(mole->getScore(), c.score);
    }
    EXPECT_FALSE(MiniGameHammerCell::create()->initSpriteWithType(4));

    const struct {
        std::array<int, 4> hits;
        int result;
    } results[] = {{{1, 0, 0, 0}, 1}, {{0, 1, 0, 0}, 2}, {{0, 0, 1, 0}, 3}, {{0, 0, 0, 1}, -1}, {{4, 3, 2, 5}, 11}};
    for (const auto& c : results) EXPECT_EQ(MiniGameHammer::resultOf(c.hits), c.result);
}

// With four up any draw adds one (a draw of two or three is cut, with its
// log line); with five up none is added.
TEST_F(MiniGameHammerTest, NeverMoreThanFiveMolesAreUp) {
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    stopMoles(game);
    size_t cut = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        while (game->getCells().size() < 4) game->createCell(0);
        while (game->getCells().size() > 4) game->getCells().back()->removeCell();
        log_.clear();
        game->createCell(0);
        EXPECT_EQ(game->getCells().size(), 5u);
        if (log_.contains("超过最大数量")) ++cut;
        game->createCell(0);
        EXPECT_EQ(game->getCells().size(), 5u);
    }
    EXPECT_GT(cut, 0u);
}

// Over a whole round the moles come and go on their own: at every frame no
// two moles share a hole and the taken holes are those of the moles up;
// every hole gets a mole. The same holds when every hole node stands at
// (0, 0).
TEST_F(MiniGameHammerTest, AHoleHoldsOneMoleAtATimeAndEveryHoleIsUsed) {
    std::string atOrigin;
    {
        std::ifstream packaged(std::string(GAME_RESOURCES_DIR) + "/ccbi/MiniGameHammer.ccbi");
        std::string text((std::istreambuf_iterator<char>(packaged)), std::istreambuf_iterator<char>());
        for (int tag = 1; tag <= 9; ++tag) {
            const std::string hole = "\"tag\": " + std::to_string(tag) + ", \"pos\": [";
            const size_t at = text.find(hole);
            ASSERT_NE(at, std::string::npos) << tag;
            const size_t end = text.find(']', at);
            text.replace(at + hole.size(), end - at - hole.size(), "0, 0");
        }
        atOrigin = text;
    }
    for (bool origin : {false, true}) {
        SCOPED_TRACE(origin ? "holes at (0, 0)" : "packaged holes");
        if (origin) {
            writeWritable("ccbi/MiniGameHammer.ccbi", atOrigin);
            lumen::Engine::current()->files().purgeCache();
        }
        MiniGameHammer* game = openGame();
        ASSERT_NE(game, nullptr);
        lumen::Node* holes = findMember(game, "m_pHoleNode");
        ASSERT_NE(holes, nullptr);
        EXPECT_EQ(holes->childByTag(1)->position() == lumen::Point(0, 0), origin);
        std::set<int> used;
        size_t most = 0;
        for (int frame = 0; frame < 50 * 60; ++frame) {
            std::vector<int> holes;
            for (MiniGameHammerCell* mole : game->getCells()) holes.push_back(mole->getPositionIndex());
            most = std::max(most, holes.size());
            std::sort(holes.begin(), holes.end());
            ASSERT_EQ(std::adjacent_find(holes.begin(), holes.end()), holes.end()) << "frame " << frame;
            for (int hole = 0; hole < MiniGameHammer::kHoles; ++hole)
                ASSERT_EQ(game->isHoleTaken(hole), std::binary_search(holes.begin(), holes.end(), hole))
                    << "frame " << frame << " hole " << hole;
            used.insert(holes.begin(), holes.end());
            stepFrames(1);
        }
        EXPECT_EQ(used.size(), 9u);
        EXPECT_LE(most, 5u);
        EXPECT_GE(most, 3u);
        game->detach(true);
    }
}

// A mole rises from its hole's place inside its row's clipping, where it
// started; tapped twice it scores once, with a green "+" label; back at its
// start it leaves and frees its hole.
TEST_F(MiniGameHammerTest, ATapScoresOnceAndTheMoleGoesBackToItsHole) {
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    stopMoles(game);
    lumen::RefPtr<MiniGameHammerCell> mole = oneMole(game, [](int kind) { return kind != 3; });
    ASSERT_NE(mole, nullptr);
    const int hole = mole->getPositionIndex();
    EXPECT_EQ(mole->parent(), game->getClipping(hole / 3));
    const lumen::Point start = mole->position();
    advance(0.35);  // up after 0.1 s and 0.2 s of rising
    EXPECT_GT(mole->position().y, start.y);
    const int score = mole->getScore();
    tap(centreOf(mole.get()));
    tap(centreOf(mole.get()));
    EXPECT_TRUE(mole->isHit());
    EXPECT_EQ(game->getScoreTotal(), score);
    EXPECT_EQ(textOf(game, "m_pBadCount"), std::to_string(score));
    EXPECT_EQ(game->getHits()[mole->getType()], 1);
    std::vector<lumen::Label*> labels = hitLabels(game);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0]->getString(), "+" + std::to_string(score));
    EXPECT_EQ(labels[0]->color(), lumen::Color3B(0, 255, 0));
    advance(1.1);
    EXPECT_TRUE(hitLabels(game).empty());
    EXPECT_EQ(mole->parent(), nullptr);
    EXPECT_FALSE(game->isHoleTaken(hole));
    EXPECT_TRUE(game->getCells().empty());
}

// A mole up when the time runs out takes no more taps.
TEST_F(MiniGameHammerTest, ATapAfterTheTimeScoresNothing) {
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    stopMoles(game);
    advance(49.5);
    lumen::RefPtr<MiniGameHammerCell> mole = oneMole(game, [](int kind) { return kind != 3; });
    ASSERT_NE(mole, nullptr);
    advance(0.6);
    ASSERT_FALSE(game->isPlaying());
    ASSERT_NE(mole->parent(), nullptr);
    tap(centreOf(mole.get()));
    EXPECT_FALSE(mole->isHit());
    EXPECT_EQ(game->getScoreTotal(), 0);
    EXPECT_EQ(game->getHits(), (std::array<int, 4>{0, 0, 0, 0}));
}

// Hitting only the moles that cost a point: the total shown stays 0 with
// red "-1" labels, and the result is below every row, so nothing is sent;
// the day's log is asked for.
TEST_F(MiniGameHammerTest, HittingOnlyTheCostlyMolesSendsNothing) {
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    const size_t awards = awardsSent();
    const size_t logs = logQueries().size();
    bool redSeen = false;
    while (game->isPlaying()) {
        for (MiniGameHammerCell* mole : game->getCells()) {
            if (mole->getType() == 3 && !mole->isHit() && mole->position().y > 0 && mole->runningActionCount() > 0)
                tap(centreOf(mole));
        }
        for (lumen::Label* label : hitLabels(game))
            redSeen = redSeen || (label->getString() == "-1" && label->color() == lumen::Color3B(255, 0, 0));
        stepFrames(1);
    }
    ASSERT_TRUE(settle());
    EXPECT_GT(game->getHits()[3], 1);
    EXPECT_EQ(game->getHits()[0] + game->getHits()[1] + game->getHits()[2], 0);
    EXPECT_TRUE(redSeen);
    EXPECT_EQ(textOf(game, "m_pBadCount"), "0");
    EXPECT_EQ(awardsSent(), awards);
    ASSERT_EQ(logQueries().size(), logs + 1);
    EXPECT_EQ(logQueries().back()["id"].asInt(), 2);
}

// Hitting every mole: the row of type 2 reached by h0 + 2 h1 + 3 h2 - h3 is
// sent with game 2.
TEST_F(MiniGameHammerTest, TheWeightedHitsAreSentAsTheHammerGamesRow) {
    script(gameserver::kAction, kAward, json(R"({"ret": 0, "drops": [1]})"));
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    const size_t awards = awardsSent();
    while (game->isPlaying()) {
        for (MiniGameHammerCell* mole : game->getCells())
            if (!mole->isHit() && mole->runningActionCount() > 0) tap(centreOf(mole));
        stepFrames(1);
    }
    ASSERT_TRUE(settle());
    const int result = MiniGameHammer::resultOf(game->getHits());
    // The type-2 rows: 5, 10, 20, 30 and 40 as rows 6 to 10.
    const struct { int number, row; } rows[] = {{40, 10}, {30, 9}, {20, 8}, {10, 7}, {5, 6}};
    int row = 0;
    for (const auto& r : rows)
        if (row == 0 && result >= r.number) row = r.row;
    ASSERT_GT(row, 0) << result;
    ASSERT_EQ(awardsSent(), awards + 1);
    EXPECT_EQ(lastAward()["id"].asInt(), row);
    EXPECT_EQ(lastAward()["id2"].asInt(), 2);
    EXPECT_EQ(rewardPopups().size(), 1u);
    EXPECT_TRUE(shown(game, "m_pBtnContinue"));
}

// A mole stands at its hole's place inside its row's clipping. Hit at the
// top of its rise, a 3-point mole waits 0.2 s and goes back its 50 points
// at 250 a second, so it leaves 0.4 s after the tap.
TEST_F(MiniGameHammerTest, AHitMoleWaitsThenSinksBackToItsHoleAndLeaves) {
    MiniGameHammer* game = openGame();
    ASSERT_NE(game, nullptr);
    stopMoles(game);
    lumen::RefPtr<MiniGameHammerCell> mole = oneMole(game, [](int kind) { return kind == 2; });
    ASSERT_NE(mole, nullptr);
    lumen::Node* hole = findMember(game, "m_pHoleNode")->childByTag(mole->getPositionIndex() + 1);
    ASSERT_NE(hole, nullptr);
    const lumen::Point start = mole->position();
    const lumen::Point world = hole->parent()->toWorld(hole->position());
    const lumen::Point inClip = mole->parent()->toWorld(start);
    EXPECT_NEAR(inClip.x, world.x, 1e-3);
    EXPECT_NEAR(inClip.y, world.y, 1e-3);
    advance(0.35);
    ASSERT_NEAR(mole->position().y, start.y + 50, 1e-3);
    tap(centreOf(mole.get()));
    ASSERT_TRUE(mole->isHit());
    advance(0.19);
    EXPECT_NEAR(mole->position().y, start.y + 50, 1e-3);
    EXPECT_NE(mole->parent(), nullptr);
    advance(0.2);
    EXPECT_NEAR(mole->position().y, start.y, 5.0);  // nearly back
    EXPECT_NE(mole->parent(), nullptr);
    advance(0.03);
    EXPECT_EQ(mole->parent(), nullptr);
    EXPECT_FALSE(game->isHoleTaken(mole->getPositionIndex()));
}
