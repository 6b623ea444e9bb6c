// The show of a draw of several over scripted replies: its icons laid out
// hidden on the ten places, revealed every 1.2 s from 2 s on, the reveal
// paused by the big card show before each card and going on when it
// closes; the stars of the revealed cards; closing only after the last
// reveal, at once when there is nothing to reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameScene/CenterLayer/TakeCardShowLayer.h"
#include "WarScene/RewardCard.h"
#include "engine/scene/Sprite.h"
#include "support/DrawShopTest.h"

class TakeTenCardShowLayerTest : public DrawShopTest {
protected:
    void SetUp() override {
        DrawShopTest::SetUp();
        setLastFreeDraw(0);
        page_ = openShop();
        ASSERT_NE(page_, nullptr);
    }
    // Ten draws answered with these rows; the show they open.
    TakeTenCardShowLayer* drawTen(const std::vector<int>& rows) {
        scriptDraw(rows);
        EXPECT_TRUE(fire(page_->panel(0), "on_takeTenCard_click"));
        EXPECT_TRUE(settle());
        stepFrames(1);
        const std::vector<TakeTenCardShowLayer*> shows = tenShows();
        EXPECT_EQ(shows.size(), 1u);
        return shows.empty() ? nullptr : shows[0];
    }
    static lumen::Node* icon(TakeTenCardShowLayer* show, int i) {
        return show->childByTag(TakeTenCardShowLayer::kIconTag + i);
    }
    // The star sprites (tags 1 to 5) of place i that are shown.
    static std::vector<int> starsShown(TakeTenCardShowLayer* show, int i) {
        std::vector<int> tags;
        lumen::Node* place = show->childByTag(i + 1);
        for (int tag = 1; tag <= TakeTenCardShowLayer::kStars; ++tag) {
            lumen::Node* star = place != nullptr ? place->childByTag(tag) : nullptr;
            if (star != nullptr && star->visible()) tags.push_back(tag);
        }
        return tags;
    }
    static float starX(TakeTenCardShowLayer* show, int i, int tag) {
        return show->childByTag(i + 1)->childByTag(tag)->position().x;
    }
    // Closes the big card show lying on the ten-draw show.
    void closeCardShow(TakeCardShowLayer* big) {
        finishTimelines(big);
        stepFrames(2);
        tap(emptyPoint());
    }

    ShopLayer* page_ = nullptr;
};

TEST_F(TakeTenCardShowLayerTest, ThreeCardsPauseTheRevealThreeTimesAndEachIsRevealedWhenItsShowCloses) {
    // Take targets 2 1 3 2 1 3 2 1 2 3: cards at 1 (one star), 4 (four) and 7 (one).
    TakeTenCardShowLayer* show = drawTen({4, 1, 7, 5, 25, 8, 6, 3, 18, 21});
    ASSERT_NE(show, nullptr);
    EXPECT_EQ(show->z(), ShopLayer::kTenShowZ);
    ASSERT_EQ(show->iconCount(), 10u);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(icon(show, i), nullptr) << i;
        EXPECT_EQ(icon(show, i)->scaleX(), 0.0f);
        EXPECT_EQ(icon(show, i)->parent(), show);
    }
    EXPECT_NE(dynamic_cast<RewardCard*>(icon(show, 1)), nullptr);
    advance(1.9);
    EXPECT_EQ(show->cursor(), 0);
    advance(0.2);
    EXPECT_EQ(show->cursor(), 1);
    // A touch before the last reveal leaves the show.
    tap(emptyPoint());
    EXPECT_EQ(show->parent(), GameLayer::shareScene());

    std::vector<int> pausedAt;
    for (int step = 0; step < 400 && !show->closable(); ++step) {
        advance(0.1);
        TakeCardShowLayer* big = findFirst<TakeCardShowLayer>(show);
        if (big == nullptr) continue;
        const int at = show->cursor();
        pausedAt.push_back(at);
        SCOPED_TRACE(at);
        EXPECT_EQ(icon(show, at)->scaleX(), 0.0f) << "not revealed before its show";
        advance(5.0);
        EXPECT_EQ(show->cursor(), at) << "the reveal waits for the card show";
        closeCardShow(big);
        EXPECT_EQ(findFirst<TakeCardShowLayer>(show), nullptr);
        EXPECT_EQ(show->cursor(), at + 1) << "the card revealed at once";
        EXPECT_GT(icon(show, at)->runningActionCount(), 0u);
        advance(1.1);
        EXPECT_EQ(show->cursor(), at + 1);
        advance(0.2);
        EXPECT_EQ(show->cursor(), at + 2) << "the next one 1.2 s later";
    }
    EXPECT_EQ(pausedAt, (std::vector<int>{1, 4, 7}));
    ASSERT_TRUE(show->closable());
    advance(1.0);  // the last reveal's move back
    for (int i = 0; i < 10; ++i) EXPECT_EQ(icon(show, i)->scaleX(), 1.0f) << i;
    // One-star cards show the middle star; the four-star card four around it.
    EXPECT_EQ(starsShown(show, 1), std::vector<int>{3});
    EXPECT_EQ(starsShown(show, 7), std::vector<int>{3});
    EXPECT_EQ(starsShown(show, 4), (std::vector<int>{1, 2, 4, 5}));
    EXPECT_TRUE(starsShown(show, 0).empty()) << "pieces and items have no stars";
    const float c = starX(show, 4, 3);
    auto* second = show->childByTag(5)->childByTag(2);
    const float s = second->contentSize().width * second->scaleX() * 0.7f * 0.5f;
    EXPECT_FLOAT_EQ(starX(show, 4, 1), c - 3 * s);
    EXPECT_FLOAT_EQ(starX(show, 4, 2), c - s);
    EXPECT_FLOAT_EQ(starX(show, 4, 4), c + s);
    EXPECT_FLOAT_EQ(starX(show, 4, 5), c + 3 * s);
    // A revealed icon opens its tip on the in-game root.
    std::vector<lumen::Node*> before;
    for (lumen::Node* child : GameLayer::shareScene()->children()) before.push_back(child);
    ASSERT_TRUE(press(icon(show, 0), "on_select_click"));
    std::vector<lumen::RefPtr<lumen::Node>> tips;
    for (lumen::Node* child : GameLayer::shareScene()->children())
        if (std::find(before.begin(), before.end(), child) == before.end()) tips.emplace_back(child);
    ASSERT_EQ(tips.size(), 1u);
    tips[0]->detach(true);
    // Now a touch closes it.
    lumen::RefPtr<TakeTenCardShowLayer> held(show);
    tap(emptyPoint());
    EXPECT_EQ(held->parent(), nullptr);
}

TEST_F(TakeTenCardShowLayerTest, AShowWithNothingToRevealClosesAtOnce) {
    // Rows whose take target is none of card, piece and item.
    writeWritable("Json/card_take_object.json",
                  R"([{"id": 1, "take_target": 9, "object_type": 10013, "count": 1},
                      {"id": 2, "take_target": 0, "object_type": 31, "count": 1}])");
    engine().files().purgeCache();
    struct Case {
        const char* name;
        std::vector<int> rows;
    } cases[] = {{"an empty array", {}}, {"no take target 1 to 3", {1, 2}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lumen::RefPtr<TakeTenCardShowLayer> show(drawTen(c.rows));
        ASSERT_NE(show, nullptr);
        EXPECT_EQ(show->iconCount(), 0u);
        EXPECT_TRUE(show->closable());
        // Its layout timeline over, before the first reveal would be due.
        advance(1.5);
        EXPECT_EQ(show->timerCount(), 0u) << "no reveal scheduled";
        tap(emptyPoint());
        EXPECT_EQ(show->parent(), nullptr);
    }
}

TEST_F(TakeTenCardShowLayerTest, FiveStarsShowAllAndACardOfNoTypeRowNone) {
    writeWritable("Json/card_type.json", R"([{"id": 90005, "star": 5, "image_file": "card_10013"}])");
    writeWritable("Json/card_take_object.json",
                  R"([{"id": 1, "take_target": 1, "object_type": 90005, "count": 1},
                      {"id": 2, "take_target": 1, "object_type": 99999, "count": 1}])");
    engine().files().purgeCache();
    TakeTenCardShowLayer* show = drawTen({1, 2});
    ASSERT_NE(show, nullptr);
    ASSERT_EQ(show->iconCount(), 2u);
    const std::vector<float> laidOut = {starX(show, 0, 1), starX(show, 0, 2), starX(show, 0, 3), starX(show, 0, 4),
                                        starX(show, 0, 5)};
    int pauses = 0;
    for (int step = 0; step < 200 && !show->closable(); ++step) {
        advance(0.1);
        if (TakeCardShowLayer* big = findFirst<TakeCardShowLayer>(show)) {
            ++pauses;
            if (pauses == 1) {
                // The big show of a five-star card leaves its four stars as laid out.
                for (int s = 1; s <= TakeCardShowLayer::kStars; ++s)
                    EXPECT_TRUE(shown(big, "star_sprite_" + std::to_string(s)));
            }
            closeCardShow(big);
        }
    }
    EXPECT_EQ(pauses, 2);
    ASSERT_TRUE(show->closable());
    advance(1.0);
    EXPECT_EQ(starsShown(show, 0), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ((std::vector<float>{starX(show, 0, 1), starX(show, 0, 2), starX(show, 0, 3), starX(show, 0, 4),
                                  starX(show, 0, 5)}),
              laidOut)
        << "at their layout places";
    EXPECT_TRUE(starsShown(show, 1).empty());
}
