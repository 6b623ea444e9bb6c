#pragma once
#include <cstdint>

#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class ShowNoticeLayer;

// The queue of the notice marquee. Notices wait as marquee layers; one at a
// time goes onto the root layer, above everything (z 99999). Each showing
// leaves a record in the notice list, and once the showing's length and the
// notice's interval have passed the notice is queued again, until its end
// time has passed. Both lists are checked every 0.1 s.
class NoticeManager : public lumen::Ref {
public:
    static constexpr float kCheckSeconds = 0.1f;
    static constexpr int kNoticeZ = 99999;
    // The keys of a notice-list record: when the showing began (Unix
    // seconds), a copy of its notice and its length in whole seconds, the
    // numbers as texts.
    static constexpr const char* kRecordTime = "time";
    static constexpr const char* kRecordNotice = "obj";
    static constexpr const char* kRecordLength = "dt";

    static NoticeManager* shareManager();
    // The instance if it was made, without making it.
    static NoticeManager* existingManager();
    // Releases the lists and forgets them (the next access starts empty).
    static void clear();

    // Queues every notice of the array.
    void loadWaitNotice(lumen::Array* notices);
    // Queues a marquee for a notice whose end time is not before now;
    // anything else is ignored.
    void toShowLayerWait(lumen::Ref* object);
    // A marquee left the screen: it leaves the wait list and the next one
    // may show.
    void removeNoticeListLast(ShowNoticeLayer* layer);

    // The scheduled checks.
    void checkWaitList(float dt);
    void checkNoticeList(float dt);

    lumen::Array* getWaitList() const { return waitList_.get(); }
    lumen::Array* getNoticeList() const { return noticeList_.get(); }
    bool isShowing() const { return showing_; }

private:
    NoticeManager();
    void ensureScheduled();

    lumen::RefPtr<lumen::Array> waitList_;    // ShowNoticeLayer, the first one on the screen while showing
    lumen::RefPtr<lumen::Array> noticeList_;  // Dictionary records, oldest first
    bool showing_ = false;
    uint64_t scheduledOn_ = 0;  // the engine whose scheduler runs the checks
};
