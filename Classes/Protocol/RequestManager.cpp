/*
 * Takes a reply from the endpoint, finds its kind by number, runs that kind's result step and then
 * wakes the handlers stored under the kind's key. Requests go the other way, through send to the
 * same endpoint, and both directions are reported to one watcher shared by the managers. initWith
 * has to run before handlers are registered, because it creates the table they are stored in.
 * Managers enlist themselves on construction, which lets a target be removed from them all in one
 * call.
 */
#include "Protocol/RequestManager.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "MsgObject/BaseMsgObject.h"
#include "MsgObject/BaseProcessData.h"
#include "engine/base/Array.h"
#include "engine/platform/Log.h"

namespace {

// Every request manager that exists (both live until the process ends).
std::vector<RequestManager*>& managers() {
    static std::vector<RequestManager*> list;
    return list;
}

RequestManager::Watcher& watcher() {
    static RequestManager::Watcher watching;
    return watching;
}

// Tells the watcher, if there is one, of a request or reply of the endpoint's kind family.
void tell(const BaseLogic* logic, bool reply, int number, int ret) {
    if (!watcher() || logic == nullptr) return;
    RequestManager::Passage passage;
    passage.query = logic->getSendType() == 1;
    passage.reply = reply;
    passage.number = number;
    passage.ret = ret;
    watcher()(passage);
}

// Removes the records of freed targets and, when one is given, the record
// of `target` (a target has at most one per key).
void dropRecords(lumen::Array* records, const lumen::Ref* target) {
    // Walks from the end, since removing a record shifts the later ones down: with freed records
    // at 1 and 2, a forward walk would remove 1, move the other into its place and step past it.
    for (size_t i = records->count(); i-- > 0;) {
        auto* record = static_cast<SInvocation*>(records->at(i));
        if (record->target() == nullptr || record->isEqualSinvocationTarget(target)) records->removeAt(i);
    }
}

}  // namespace

RequestManager::RequestManager(const KindEntry* entries, size_t count, const char* name)
    : entries_(entries), count_(count), name_(name) {
    managers().push_back(this);
}

RequestManager::~RequestManager() {
    managers().erase(std::find(managers().begin(), managers().end(), this));
    set_logic(nullptr);
}

void RequestManager::initWith(BaseLogic* logic) {
    set_invo_dict(lumen::Dictionary::create());
    logic->addTargetWithActionFor(this, sinvocation_selector(RequestManager::process_action_logic));
    set_logic(logic);
}

void RequestManager::set_logic(BaseLogic* logic) {
    if (logic == logic_) return;
    // The new endpoint is retained and stored before the old one is released, so logic_ does not
    // point at a released endpoint while releaseLogic runs.
    if (logic != nullptr) logic->retain();
    BaseLogic* old = logic_;
    logic_ = logic;
    if (old != nullptr) old->releaseLogic();
}

void RequestManager::setWatcher(Watcher watching) { watcher() = std::move(watching); }

void RequestManager::send(BaseMsgObject* message) {
    if (logic_ == nullptr) return;
    // Told before sending, so the watcher sees the request ahead of its reply; a null message is
    // reported as number -1.
    tell(logic_, false, message != nullptr ? message->getMsgType() : -1, 0);
    logic_->sendMessage(message);
}

void RequestManager::addTargetActionWithForKeyName(const std::string& key, lumen::Ref* target,
                                                   SEL_SInvocation handler) {
    SInvocation* record = SInvocation::create(target, handler);
    lumen::Array* records = liveRecords(key);
    if (records == nullptr) {
        records = lumen::Array::create();
        invocations_->set(key, records);
    }
    for (lumen::Ref* item : *records) {
        if (static_cast<SInvocation*>(item)->isEqualSinvocationTarget(target)) return;
    }
    records->append(record);
}

void RequestManager::removeTargetActionWithForKeyName(const std::string& key, lumen::Ref* target) {
    lumen::Array* records = invocations_->get<lumen::Array>(key);
    if (records != nullptr) dropRecords(records, target);
}

void RequestManager::removeTarget(lumen::Ref* target) {
    if (target == nullptr) return;
    // Empties the arrays but leaves their keys in the table, so the walk over the table stays
    // valid.
    for (const auto& entry : *invocations_) {
        if (auto* records = lumen::as<lumen::Array>(entry.second)) dropRecords(records, target);
    }
}

void RequestManager::removeTargetEverywhere(lumen::Ref* target) {
    for (RequestManager* manager : managers()) manager->removeTarget(target);
}

lumen::Array* RequestManager::liveRecords(const std::string& key) {
    lumen::Array* records = invocations_->get<lumen::Array>(key);
    if (records != nullptr) dropRecords(records, nullptr);
    return records;
}

void RequestManager::wakeUpTargetSinvocation(const std::string& key, lumen::Ref* result) {
    lumen::Array* records = liveRecords(key);
    if (records == nullptr) return;
    if (*name_ != '\0') lumen::logDebug("%s invo_array %d", name_, static_cast<int>(records->count()));
    // Handlers may register and un-register during the walk: walk the
    // records present now, skipping those removed meanwhile.
    lumen::RefPtr<lumen::Array> keep(records);
    lumen::RefPtr<lumen::Array> snapshot = lumen::Array::create();
    for (lumen::Ref* item : *records) snapshot->append(item);
    for (lumen::Ref* item : *snapshot) {
        // With A, B and C registered, where A's handler removes B and adds D, B is no longer in
        // records and D is not in the snapshot, so A and C are called.
        if (!records->contains(item)) continue;
        static_cast<SInvocation*>(item)->invok(this, result);
    }
}

void RequestManager::process_action_logic(lumen::Ref*, lumen::Ref* envelope) {
    auto* reply = lumen::as<BaseProcessData>(envelope);
    if (reply == nullptr) return;
    int number = reply->get_process_action_type();
    BaseReusltData* result = reply->get_prrocess_reuslt();
    // Told before the lookup, so a reply whose number has no entry is reported too; a missing
    // result gives ret -1.
    tell(logic_, true, number, result != nullptr ? result->get_reuslt_ret() : -1);
    if (*name_ != '\0') lumen::logDebug("%s::process_action_logic %d", name_, number);
    const KindEntry* entry = find(number);
    if (entry == nullptr) return;
    // The step runs first, so a handler woken below finds the state the step has already updated.
    // A kind may have no step.
    if (entry->step != nullptr) entry->step(result);
    wakeUpTargetSinvocation(entry->key, result);
}

const KindEntry* RequestManager::find(int number) const {
    for (size_t i = 0; i < count_; ++i) {
        if (entries_[i].number == number) return &entries_[i];
    }
    return nullptr;
}
