// The battle curtain from its packaged layout: the end of each of its
// timelines, played on the manual clock, posts its own notification with
// the curtain, and nothing else.
#include <string>
#include <vector>

#include "NotificationNames.h"
#include "WarScene/MapTranLayer.h"
#include "support/NotificationRecorder.h"
#include "support/PackagedAssetsTest.h"

// Both tests build a curtain, put it on the stage and hand it to play(), which starts one
// timeline, runs the clock and returns the names posted, in order, for comparison.
class MapTranLayerTest : public PackagedAssetsTest {
protected:
    // Plays a timeline to its end; the posts heard meanwhile.
    std::vector<std::string> play(MapTranLayer* curtain, const std::string& timeline) {
        // Listening starts before the timeline does, and each call has its own recorder, so posts
        // of an earlier timeline are not counted again.
        lumen::RefPtr<NotificationRecorder> posts =
            NotificationRecorder::create({MAP_TRAN_OPEN_OVER, MAP_TRAN_SUCEESS});
        // Other names go through runTimeline, whose result must be true; otherwise a timeline that
        // never started would pass as a silent one.
        if (timeline == MapTranLayer::kOpen)
            curtain->actionOpen();
        else if (timeline == MapTranLayer::kClose)
            curtain->actionClose();
        else
            EXPECT_TRUE(curtain->runTimeline(timeline));
        // The result is ignored because silence is a valid outcome here; the extra second then
        // catches a repeated or late post.
        runUntil([&] { return !posts->posts().empty(); }, 2);
        advance(1);
        for (const auto& post : posts->posts()) EXPECT_EQ(post.object.get(), curtain);
        return posts->names();
    }
};

TEST_F(MapTranLayerTest, EachTimelinePostsItsOwnEndWithTheCurtain) {
    MapTranLayer* curtain = buildScreen<MapTranLayer>("map_01_tran", "MapTranLayer");
    ASSERT_NE(curtain, nullptr);
    putOnStage(curtain, nullptr, 20);
    struct Case {
        const char* timeline;
        std::vector<std::string> posts;
    };
    const Case cases[] = {
        {MapTranLayer::kOpen, {MAP_TRAN_OPEN_OVER}},
        {MapTranLayer::kClose, {MAP_TRAN_SUCEESS}},
        {MapTranLayer::kOpen, {MAP_TRAN_OPEN_OVER}},  // the next stage's curtain
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeline);
        EXPECT_EQ(play(curtain, c.timeline), c.posts);
    }
}

TEST_F(MapTranLayerTest, AnyOtherTimelinePostsNothing) {
    // Written before the build so that the curtain is laid out with "shake", 0.2 s long and well
    // over within play()'s wait.
    writeWritable("ccbi/map_01_tran.ccbi", R"({"root": {"kind": "Layer", "class": "MapTranLayer"},
        "timelines": [{"name": "open", "duration": 0.2}, {"name": "close", "duration": 0.2},
                      {"name": "shake", "duration": 0.2}]})");
    MapTranLayer* curtain = buildScreen<MapTranLayer>("map_01_tran", "MapTranLayer");
    ASSERT_NE(curtain, nullptr);
    putOnStage(curtain);
    EXPECT_EQ(play(curtain, "shake"), std::vector<std::string>{});
    // Closing the same curtain still posts, so the silence before belonged to "shake" alone.
    EXPECT_EQ(play(curtain, MapTranLayer::kClose), std::vector<std::string>{MAP_TRAN_SUCEESS});
}
