/*
 * Circulates notices between two lists. A notice that has not ended becomes a layer in the wait
 * list; checkWaitList puts the first layer on the root scene and writes a record with a copy of
 * its notice; checkNoticeList later turns that record back into a waiting layer. The showing_ flag
 * holds back the next layer until the current one leaves the stage and calls removeNoticeListLast.
 * Callers go through shareManager, which also puts the two checks on the engine's scheduler.
 */
#include "LoginScene/NoticeManager.h"

#include <cstdlib>
#include <string>

#include "LoginScene/NoticeObject.h"
#include "LoginScene/ShowNoticeLayer.h"
#include "MainScene.h"
#include "Util/Singletons.h"
#include "Util/TimeUtil.h"
#include "Util/ValueUtil.h"
#include "engine/base/Dictionary.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"

namespace {
NoticeManager* s_instance = nullptr;

long recordNumber(lumen::Dictionary* record, const char* key) {
    return std::strtol(ValueUtil::getStrForObject(record->get(key)).c_str(), nullptr, 10);
}
}  // namespace

NoticeManager::NoticeManager() : waitList_(lumen::Array::create()), noticeList_(lumen::Array::create()) {}

NoticeManager* NoticeManager::shareManager() {
    Singletons::instance(s_instance, &NoticeManager::clear, [] { return new NoticeManager(); });
    s_instance->ensureScheduled();
    return s_instance;
}

NoticeManager* NoticeManager::existingManager() { return s_instance; }

void NoticeManager::clear() { Singletons::release(s_instance); }

void NoticeManager::ensureScheduled() {
    lumen::Engine* engine = lumen::Engine::current();
    // Without an engine nothing is marked, so a later shareManager call tries again; the serial
    // keeps the checks from being scheduled twice on one engine.
    if (engine == nullptr || scheduledOn_ == engine->serial()) return;
    scheduledOn_ = engine->serial();
    engine->scheduler().every(this, timer_selector(NoticeManager::checkWaitList), kCheckSeconds);
    engine->scheduler().every(this, timer_selector(NoticeManager::checkNoticeList), kCheckSeconds);
}

void NoticeManager::loadWaitNotice(lumen::Array* notices) {
    if (notices == nullptr) return;
    for (lumen::Ref* item : *notices) toShowLayerWait(item);  // it skips what is not a notice
}

void NoticeManager::toShowLayerWait(lumen::Ref* object) {
    auto* notice = dynamic_cast<NoticeObject*>(object);
    if (notice == nullptr || notice->getEndTime() < TimeUtil::getNowTimeForSeconds()) return;
    ShowNoticeLayer* layer = ShowNoticeLayer::createWithObject(notice);
    if (layer != nullptr) waitList_->append(layer);
}

void NoticeManager::removeNoticeListLast(ShowNoticeLayer* layer) {
    waitList_->remove(layer);
    showing_ = false;
}

void NoticeManager::checkWaitList(float) {
    if (showing_ || waitList_->empty()) return;
    MainScene* root = MainScene::shareScene();
    if (root == nullptr) return;  // no screen yet: the next check tries again
    auto* layer = static_cast<ShowNoticeLayer*>(waitList_->at(0));
    root->addChild(layer, kNoticeZ);
    // getCycleTime also starts the scrolling, so it is called once for each showing.
    int length = layer->getCycleTime();
    lumen::Dictionary* record = lumen::Dictionary::create();
    record->set(kRecordTime,
                lumen::String::create(std::to_string(static_cast<long>(TimeUtil::getNowTimeForSeconds()))));
    record->set(kRecordNotice, NoticeObject::createWithNotice(layer->getNotice()));
    record->set(kRecordLength, lumen::String::create(std::to_string(length)));
    noticeList_->append(record);
    showing_ = true;
}

void NoticeManager::checkNoticeList(float) {
    long now = TimeUtil::getNowTimeForSeconds();
    for (size_t i = 0; i < noticeList_->count(); ++i) {
        auto* record = static_cast<lumen::Dictionary*>(noticeList_->at(i));
        auto* notice = static_cast<NoticeObject*>(record->get(kRecordNotice));
        // A showing begun at 1000 with length 18 and interval 30 comes due at 1048: at 1047 the
        // record stays, at 1048 it is taken out.
        if (recordNumber(record, kRecordTime) + recordNumber(record, kRecordLength) + notice->getInterval() > now) {
            continue;
        }
        toShowLayerWait(notice);  // before the record goes: the new marquee keeps the notice
        noticeList_->removeAt(i);
        // One record a check: the removal shifts the indexes, and other due records wait for the
        // next check.
        return;
    }
}
