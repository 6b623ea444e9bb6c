#include <cmath>
#include <string>
#include <vector>

#include "LoginScene/NoticeManager.h"
#include "LoginScene/NoticeObject.h"
#include "LoginScene/ShowNoticeLayer.h"
#include "MainScene.h"
#include "Util/ValueUtil.h"
#include "support/GameTest.h"

namespace {

// Ten ASCII characters: 50 points wide at font 10, 100 at font 20.
const char* const kText = "abcdefghij";

// One showing of a marquee: its text and when it came onto and left the
// root layer, in seconds since the test began.
struct Showing {
    std::string text;
    double start = 0;
    double end = -1;  // -1 while still on the screen
};

}  // namespace

class NoticeMarqueeTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        launch();
        manager_ = NoticeManager::shareManager();
    }

    // A notice that ends `endIn` seconds from now.
    NoticeObject* notice(const std::string& text, int endIn, int repeat = 1, int interval = 0) {
        NoticeObject* n = NoticeObject::create();
        n->setText(text);
        n->setEndTime(static_cast<int>(kStartEpoch) + endIn);
        n->setRepeatCount(repeat);
        n->setInterval(interval);
        return n;
    }
    double elapsed() {
        lumen::WallTime t = clock().wallTime();
        return static_cast<double>(t.seconds - kStartEpoch) + t.micros / 1e6;
    }
    // The marquees on the root layer.
    std::vector<ShowNoticeLayer*> onScreen() {
        std::vector<ShowNoticeLayer*> out;
        for (lumen::Node* child : root()->children()) {
            if (auto* layer = dynamic_cast<ShowNoticeLayer*>(child)) out.push_back(layer);
        }
        return out;
    }
    // Frames that land on every 0.1 s check.
    static constexpr double kFrame = 0.02;
    // Runs frames until `until` seconds since the start, noting every
    // showing; two marquees on the screen at once fail the test.
    std::vector<Showing> watch(double until) {
        std::vector<Showing> out;
        ShowNoticeLayer* current = nullptr;
        while (elapsed() < until) {
            stepFrames(1, kFrame);
            std::vector<ShowNoticeLayer*> shown = onScreen();
            EXPECT_LE(shown.size(), 1u) << "at " << elapsed();
            ShowNoticeLayer* now = shown.empty() ? nullptr : shown.front();
            if (now == current) continue;
            if (current != nullptr) out.back().end = elapsed();
            if (now != nullptr) out.push_back(Showing{now->getLabel()->getString(), elapsed()});
            current = now;
        }
        return out;
    }
    static std::vector<std::string> texts(const std::vector<Showing>& showings) {
        std::vector<std::string> out;
        for (const Showing& s : showings) out.push_back(s.text);
        return out;
    }
    std::vector<std::string> waitingTexts() {
        std::vector<std::string> out;
        for (lumen::Ref* item : *manager_->getWaitList()) {
            out.push_back(static_cast<ShowNoticeLayer*>(item)->getNotice()->getText());
        }
        return out;
    }
    std::vector<std::string> recordTexts() {
        std::vector<std::string> out;
        for (lumen::Ref* item : *manager_->getNoticeList()) {
            auto* record = static_cast<lumen::Dictionary*>(item);
            out.push_back(record->get<NoticeObject>(NoticeManager::kRecordNotice)->getText());
        }
        return out;
    }

    static std::string field(lumen::Ref* record, const char* key) {
        return ValueUtil::getStrForObject(static_cast<lumen::Dictionary*>(record)->get(key));
    }

    NoticeManager* manager_ = nullptr;
};

// 320 points at 64 points a second, plus the text's own width.
constexpr double kPassAtScale2 = (320.0 + 100.0) / 64.0;  // 6.5625 s

TEST_F(NoticeMarqueeTest, AShowingScrollsItsPassesThenLeavesAndRecordsItself) {
    NoticeObject* original = notice(kText, 100, 2, 50);
    original->setTextColor("FF8000");
    manager_->toShowLayerWait(original);
    advance(0.1);
    std::vector<ShowNoticeLayer*> shown = onScreen();
    ASSERT_EQ(shown.size(), 1u);
    ShowNoticeLayer* layer = shown.front();
    EXPECT_EQ(layer->z(), 99999);
    EXPECT_TRUE(manager_->isShowing());
    EXPECT_FLOAT_EQ(layer->getPassTime(), static_cast<float>(kPassAtScale2));

    // The record: the start in Unix seconds, two passes of whole seconds
    // (6 + 6, not the 13 of 6.56 + 6.56), and a copy of the notice.
    ASSERT_EQ(manager_->getNoticeList()->count(), 1u);
    auto* record = static_cast<lumen::Dictionary*>(manager_->getNoticeList()->at(0));
    EXPECT_EQ(field(record, NoticeManager::kRecordTime), std::to_string(kStartEpoch));
    EXPECT_EQ(field(record, NoticeManager::kRecordLength), "12");
    auto* copy = record->get<NoticeObject>(NoticeManager::kRecordNotice);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, original);
    EXPECT_EQ(copy->getText(), kText);
    EXPECT_EQ(copy->getTextColor(), "FF8000");
    EXPECT_EQ(copy->getBgColor(), NoticeObject::kDefaultBgColor);
    EXPECT_EQ(copy->getEndTime(), original->getEndTime());
    EXPECT_EQ(copy->getRepeatCount(), 2);
    EXPECT_EQ(copy->getInterval(), 50);

    // Half a pass in, the text is halfway from the right edge to past the left one.
    lumen::Label* label = layer->getLabel();
    double begun = elapsed();
    advance(kPassAtScale2 / 2);
    EXPECT_NEAR(label->position().x, (320.0 - 100.0) / 2, 1.5);
    EXPECT_EQ(label->position().y, 0);
    // The second pass starts again from the right edge.
    advance(kPassAtScale2 / 2 + 0.25);
    EXPECT_NEAR(label->position().x, 320.0 - 64.0 * 0.25, 1.5);

    std::vector<Showing> showings = watch(begun + 3 * kPassAtScale2);
    ASSERT_EQ(texts(showings), std::vector<std::string>{kText});  // the one on the screen, leaving
    EXPECT_NEAR(showings[0].end, begun + 2 * kPassAtScale2, 0.05);
    EXPECT_TRUE(onScreen().empty());
    EXPECT_TRUE(manager_->getWaitList()->empty());
    EXPECT_FALSE(manager_->isShowing());
    EXPECT_EQ(manager_->getNoticeList()->count(), 1u);  // its interval has not passed
}

TEST_F(NoticeMarqueeTest, TheMarqueeLeavesAfterItsPasses) {
    struct Case {
        int repeat;
        int passes;  // a repeat count of 0 (or less) still scrolls once
        const char* length;
    };
    for (const Case& c : {Case{1, 1, "6"}, Case{3, 3, "18"}, Case{0, 1, "0"}}) {
        SCOPED_TRACE(c.repeat);
        // The interval keeps the notice from coming back within the watch.
        manager_->toShowLayerWait(notice(kText, 1000, c.repeat, 1000));
        double from = elapsed();
        std::vector<Showing> showings = watch(from + c.passes * kPassAtScale2 + 1);
        ASSERT_EQ(texts(showings), std::vector<std::string>{kText});
        EXPECT_NEAR(showings[0].end - showings[0].start, c.passes * kPassAtScale2, 0.05);
        ASSERT_FALSE(manager_->getNoticeList()->empty());
        auto* record = static_cast<lumen::Dictionary*>(manager_->getNoticeList()->last());
        EXPECT_EQ(field(record, NoticeManager::kRecordLength), c.length);
        EXPECT_FALSE(manager_->isShowing());
    }
}

TEST_F(NoticeMarqueeTest, ANoticeComesBackAfterItsIntervalUntilItsEndTime) {
    // One showing lasts 6.56 s and is recorded as 6. Starts and ends are at
    // the 0.1 s checks.
    struct Case {
        const char* name;
        int endIn;
        int repeat;
        int interval;
        std::vector<double> starts;
    };
    const std::vector<Case> cases = {
        {"ended before it was queued", -1, 1, 0, {}},
        {"ends as it is queued", 0, 1, 0, {0.1}},
        // Its record comes due at 6 s, while it still shows: again at once.
        {"interval 0", 13, 1, 0, {0.1, 6.7, 13.3}},
        // One pass, recorded as 0 s: due again at the next check.
        {"repeat 0, interval 0", 7, 0, 0, {0.1, 6.7, 13.3}},
        {"interval 3", 20, 1, 3, {0.1, 9.1, 18.1}},
        {"past its end when due", 8, 1, 3, {0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case from a fresh manager, with the clock back at the start.
        NoticeManager::clear();
        manager_ = NoticeManager::shareManager();
        clock().setNow(kStartEpoch);
        manager_->toShowLayerWait(notice(kText, c.endIn, c.repeat, c.interval));
        std::vector<Showing> showings = watch(30);
        ASSERT_EQ(showings.size(), c.starts.size());
        for (size_t i = 0; i < showings.size(); ++i) EXPECT_NEAR(showings[i].start, c.starts[i], 0.02) << i;
    }
}

TEST_F(NoticeMarqueeTest, TwoNoticesShowInTurn) {
    lumen::Array* notices = lumen::Array::create();
    notices->append(notice("first", 0));
    notices->append(lumen::String::create("not a notice"));
    notices->append(notice("second", 0, 2));
    notices->append(notice("too late", -1));
    manager_->loadWaitNotice(notices);
    EXPECT_EQ(waitingTexts(), (std::vector<std::string>{"first", "second"}));

    std::vector<Showing> showings = watch(30);
    ASSERT_EQ(texts(showings), (std::vector<std::string>{"first", "second"}));
    // The second waits for the first to leave, and follows at the next check.
    EXPECT_GE(showings[1].start, showings[0].end);
    EXPECT_LE(showings[1].start - showings[0].end, 0.1 + 1e-6);
    EXPECT_TRUE(manager_->getWaitList()->empty());
}

TEST_F(NoticeMarqueeTest, OneRecordComesDueAtEachCheck) {
    manager_->toShowLayerWait(notice("A", 1000, 1, 500));
    manager_->toShowLayerWait(notice("B", 1000, 1, 500));
    watch(20);
    ASSERT_EQ(recordTexts(), (std::vector<std::string>{"A", "B"}));
    // Both intervals over at once.
    clock().setNow(kStartEpoch + 800);
    advance(0.1);
    EXPECT_EQ(waitingTexts(), std::vector<std::string>{"A"});
    EXPECT_EQ(recordTexts(), std::vector<std::string>{"B"});
    advance(0.1);
    // A is on the screen with a new record; B waits behind it.
    EXPECT_EQ(waitingTexts(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(recordTexts(), std::vector<std::string>{"A"});
    ASSERT_EQ(onScreen().size(), 1u);
    EXPECT_EQ(onScreen().front()->getNotice()->getText(), "A");
}

// The strip's geometry at both content scales of the game's frames.
class NoticeStripTest : public GameTest, public testing::WithParamInterface<lumen::Size> {};

TEST_P(NoticeStripTest, AStripAcrossTheTopWithTheTextAtTheRightEdge) {
    launch(static_cast<int>(GetParam().width), static_cast<int>(GetParam().height));
    float scale = engine().director().contentScale();
    lumen::Size win = engine().director().winSize();

    struct Case {
        const char* text;
        const char* color;
        const char* bgColor;
        lumen::Color3B shownColor;
        lumen::Color4B shownFill;
    };
    for (const Case& c : {
             // The defaults: white on (15, 15, 15).
             Case{kText, nullptr, nullptr, lumen::Color3B(255, 255, 255), lumen::Color4B(15, 15, 15, 150)},
             Case{"公告", "0x00ff80", "204060zz", lumen::Color3B(0, 255, 128), lumen::Color4B(0x20, 0x40, 0x60, 150)},
         }) {
        SCOPED_TRACE(c.text);
        NoticeObject* notice = NoticeObject::create();
        notice->setText(c.text);
        if (c.color != nullptr) notice->setTextColor(c.color);
        if (c.bgColor != nullptr) notice->setBgColor(c.bgColor);
        lumen::RefPtr<ShowNoticeLayer> layer = ShowNoticeLayer::createWithObject(notice);
        ASSERT_NE(layer.get(), nullptr);

        lumen::ColorLayer* strip = layer->getStrip();
        ASSERT_EQ(strip->parent(), layer.get());
        EXPECT_EQ(strip->z(), 0);
        EXPECT_EQ(strip->fill(), c.shownFill);
        EXPECT_EQ(strip->contentSize(), lumen::Size(win.width, 12 * scale));
        EXPECT_EQ(strip->position(), lumen::Point(0, win.height - 12 * scale));

        lumen::Label* label = layer->getLabel();
        ASSERT_EQ(label->parent(), strip);
        EXPECT_EQ(label->z(), 1);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_EQ(label->color(), c.shownColor);
        EXPECT_EQ(label->fontSize(), 10 * scale);
        EXPECT_EQ(label->anchor(), lumen::Point(0, 0));
        EXPECT_EQ(label->position(), lumen::Point(win.width, 0));
        // From the right edge until the text has left, at a fifth of the
        // window's width a second.
        EXPECT_FLOAT_EQ(layer->getPassTime(), (win.width + label->contentSize().width) / (win.width / 5));
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, NoticeStripTest, testing::Values(lumen::Size(320, 480), lumen::Size(480, 320)),
                         [](const testing::TestParamInfo<lumen::Size>& info) {
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });
