#pragma once
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"

namespace lumen {
class ColorLayer;
class Label;
}  // namespace lumen

class NoticeObject;

// The marquee of one notice: a half-transparent strip across the top of the
// window with the notice's text scrolling through it from the right edge to
// the left, the notice's repeat count of times (once at least); after the
// last pass it takes itself off the screen, and on leaving it tells the
// notice manager so that the next notice can show.
class ShowNoticeLayer : public lumen::Layer {
public:
    static constexpr uint8_t kStripOpacity = 150;
    // Strip height and font size, in points before the content scale.
    static constexpr float kStripHeight = 12;
    static constexpr float kFontSize = 10;
    // The text moves by the window's width / kSpeedDivisor a second.
    static constexpr float kSpeedDivisor = 5;

    // Null for a null notice. The layer keeps the notice.
    static ShowNoticeLayer* createWithObject(NoticeObject* notice);

    // Starts the scrolling; returns one pass's time in whole seconds times
    // the repeat count (the length of the showing the manager records).
    int getCycleTime();

    NoticeObject* getNotice() const { return notice_.get(); }
    lumen::ColorLayer* getStrip() const { return strip_; }
    lumen::Label* getLabel() const { return label_; }
    // Seconds of one pass, from the right edge until the text has left.
    float getPassTime() const { return passTime_; }

    void onExit() override;

private:
    ShowNoticeLayer() = default;
    bool initWithObject(NoticeObject* notice);
    void actionRuning();
    // The text back at the right edge for the next pass.
    void restPoint();
    void overRuning();
    lumen::Point startPoint() const;
    lumen::Point endPoint() const;

    lumen::RefPtr<NoticeObject> notice_;
    lumen::ColorLayer* strip_ = nullptr;  // kept by the layer as its child
    lumen::Label* label_ = nullptr;       // kept by the strip as its child
    float passTime_ = 0;
};
