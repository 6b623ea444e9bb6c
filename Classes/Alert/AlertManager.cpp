/*
 * Feeds queued alerts to the root layer one at a time. Callers insert through showAlert, the
 * scheduled show puts the last queue entry on the stage, and removeAlert frees that place so a
 * later check can take the next one. The single static instance holds the queue.
 */
#include "Alert/AlertManager.h"

#include <algorithm>

#include "Alert/AlertNode.h"
#include "ControllScene/GuideTags.h"
#include "MainScene.h"
#include "Util/Singletons.h"
#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {
AlertManager* s_instance = nullptr;
}

AlertManager::AlertManager() : queue_(lumen::Array::create()) {}

AlertManager* AlertManager::getInstance() {
    Singletons::instance(s_instance, &AlertManager::clear, [] { return new AlertManager(); });
    s_instance->ensureScheduled();
    return s_instance;
}

void AlertManager::clear() { Singletons::release(s_instance); }

AlertManager* AlertManager::existingInstance() { return s_instance; }

void AlertManager::ensureScheduled() {
    lumen::Engine* engine = lumen::Engine::current();
    // The serial stops repeated getInstance calls from scheduling twice, while a new engine with
    // another serial gets its own check.
    if (engine == nullptr || scheduledOn_ == engine->serial()) return;
    scheduledOn_ = engine->serial();
    engine->scheduler().every(this, timer_selector(AlertManager::show), kCheckSeconds);
}

void AlertManager::forgetDelegate(const AlertDelegate* delegate) {
    if (s_instance == nullptr) return;
    for (lumen::Ref* item : *s_instance->queue_) {
        auto* alert = static_cast<AlertNode*>(item);
        if (alert->getDelegate() == delegate) alert->setDelegate(nullptr);
    }
}

void AlertManager::showAlert(AlertNode* alert) {
    if (alert == nullptr || queue_->contains(alert)) return;
    size_t n = queue_->count();
    // With a, b, c queued (c last) the new alert lands at index 1, giving a, new, b, c, so c stays
    // last.
    queue_->insert(alert, n >= 2 ? n - 2 : 0);
}

void AlertManager::removeAlert(AlertNode* alert) { queue_->remove(alert); }

void AlertManager::show(float) {
    while (!queue_->empty()) {
        auto* alert = static_cast<AlertNode*>(queue_->last());
        // A shown last entry blocks the queue until it is removed.
        if (alert->isShown()) return;
        if (!alert->isUsable()) {
            // Its layout could not be read: drop it rather than stall the queue.
            lumen::logError("an alert without its layout was dropped from the queue");
            queue_->removeAt(queue_->count() - 1);
            continue;
        }
        MainScene* root = MainScene::shareScene();
        if (root == nullptr) return;  // no screen yet: try again at the next check
        alert->setShown(true);
        root->addChild(alert, MainScene::kAlertZ, kOpenAlertTag);
        return;
    }
}
