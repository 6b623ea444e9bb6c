/*
 * Sorts the pushes of a battle by type. Actions, stage results and the final result become records
 * at the end of one list, world-boss awards go out as a notification, and world-boss damage
 * becomes lines in a second list. init makes the receiver and both lists and has to run before a
 * push is handled; create sees to that.
 */
#include "WarScene/BattleServer.h"

#include <string>

#include <json/value.h>

#include "MsgObject/PushData.h"
#include "NotificationNames.h"
#include "Util/NodexJson.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleStageResultObject.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kBossAward = "boss_battle_award";
constexpr const char* kAwardIds = "awd_lst";
constexpr const char* kAttackerName = "a_n";
constexpr const char* kDamage = "damage";
constexpr const char* kBossLifeLeft = "b_l_l";

}  // namespace

BattleServer* BattleServer::create() {
    auto* server = lumen::make<BattleServer>();
    server->init();
    return server;
}

void BattleServer::init() {
    set_push_logic(BattPushLogic::create());
    // The receiver must be set by now, because receiver_ is null until set_push_logic has run.
    receiver_->addTargetWithActionFor(this, sinvocation_selector(BattleServer::process_push_logic_reuslt));
    set_push_reuslt_list(lumen::Array::create());
    set_world_boss_push_reuslt_list(lumen::Array::create());
}

namespace {
BattleServer::Watcher& watcher() {
    // Built on first use and shared by every server.
    static BattleServer::Watcher watching;
    return watching;
}
}  // namespace

// Passing null takes the release path of set_push_logic, so the receiver also leaves the push
// list.
BattleServer::~BattleServer() { set_push_logic(nullptr); }

void BattleServer::set_push_logic(BattPushLogic* receiver) {
    // Without this test, setting the same receiver again would call releaseLogic on the one still
    // in use.
    if (receiver == receiver_) return;
    if (receiver != nullptr) receiver->retain();
    if (receiver_ != nullptr) receiver_->releaseLogic();
    receiver_ = receiver;
}

void BattleServer::process_push_logic_reuslt(lumen::Ref*, lumen::Ref* object) {
    auto* push = lumen::as<PushData>(object);
    if (push == nullptr) return;
    const std::string data = push->get_ret_data();
    switch (push->get_ret_type()) {
        case kPushAction: queue(BattlePushData::createWithJson(data)); break;
        case kPushResult: queue(BattleResultObject::createWithJson(data)); break;
        case kPushStageResult: queue(BattleStageResultObject::createWithJson(data)); break;
        case kPushWorldBossAward: queueWorldBossAward(data); break;
        case kPushWorldBossDamage: appendWorldBossDamage(data); break;
        default: lumen::logDebug("not support push "); break;
    }
}

void BattleServer::queue(lumen::Ref* record) {
    // The watcher hears of a record only once the list has taken it.
    if (!records_->append(record)) return;
    if (watcher()) watcher()(record);
}

void BattleServer::setWatcher(Watcher watching) { watcher() = std::move(watching); }

// Two steps lead to the ids: the member "boss_battle_award" of the push, then "awd_lst" inside it.
// If either is empty, nothing is posted.
void BattleServer::queueWorldBossAward(const std::string& data) {
    const std::string award = NodexJson::parserToKey(data, kBossAward);
    if (award.empty()) return;
    const std::string ids = NodexJson::parserToKey(award, kAwardIds);
    if (ids.empty()) return;
    lumen::Array* list = lumen::Array::create();
    NodexJson::parserToList(ids, list);
    if (lumen::Engine* engine = lumen::Engine::current())
        engine->notifications().post(world_boss_result_callback, list);
}

void BattleServer::appendWorldBossDamage(const std::string& data) {
    Json::Value object;
    NodexJson::parse(data, object);
    const Json::Value* name = NodexJson::findMember(object, kAttackerName);
    lumen::Dictionary* line = lumen::Dictionary::create();
    // A name that is missing or not text becomes an empty string, so the line always has all three
    // keys.
    line->set(kDamageName, lumen::String::create(name != nullptr && name->isString() ? name->asString() : ""));
    line->set(kDamageAmount, lumen::Integer::create(NodexJson::memberInt(object, kDamage)));
    line->set(kDamageHp, lumen::Integer::create(NodexJson::memberInt(object, kBossLifeLeft)));
    world_boss_list_->append(line);
}
