#pragma once
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

class AlertDelegate;
class AlertNode;

// The queue of alerts: one alert on the screen at a time (on the root
// layer at z 9999, kOpenAlertTag), checked every 0.1 s. The last alert of the
// queue is the one on (or about to be on) the screen; a new alert goes in
// at position max(n - 2, 0).
class AlertManager : public lumen::Ref {
public:
    static constexpr float kCheckSeconds = 0.1f;

    static AlertManager* getInstance();
    // The instance if it was made, without making it.
    static AlertManager* existingInstance();
    // Releases the queue and forgets it (the next access starts an empty one).
    static void clear();
    // A delegate that goes away: alerts stop naming it.
    static void forgetDelegate(const AlertDelegate* delegate);

    void showAlert(AlertNode* alert);
    void removeAlert(AlertNode* alert);
    // The scheduled check.
    void show(float dt);
    lumen::Array* getQueue() const { return queue_.get(); }

private:
    AlertManager();
    void ensureScheduled();

    lumen::RefPtr<lumen::Array> queue_;
    uint64_t scheduledOn_ = 0;  // the engine whose scheduler runs the check
};
