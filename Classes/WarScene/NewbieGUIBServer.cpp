/*
 * Fills the tutorial's record queue from a local file in one pass at creation. Each envelope's
 * kind picks the record class, and its data text is handed to that class to read. The finished
 * queue is then consumed from outside through the list getter.
 */
#include "WarScene/NewbieGUIBServer.h"

#include <string>

#include <json/value.h>

#include "Util/FileUtil.h"
#include "Util/NodexJson.h"
#include "WarScene/BattlePushData.h"
#include "WarScene/BattleResultObject.h"
#include "WarScene/BattleServer.h"
#include "WarScene/BattleStageResultObject.h"
#include "engine/platform/Log.h"

namespace {

constexpr const char* kPushKind = "action_type";
constexpr const char* kPushData = "data";

}  // namespace

NewbieGUIBServer* NewbieGUIBServer::create() {
    auto* server = lumen::make<NewbieGUIBServer>();
    server->init();
    return server;
}

void NewbieGUIBServer::init() {
    // The list must be in place first, as the loading appends straight to it.
    set_push_reuslt_list(lumen::Array::create());
    process_push_logic_reuslt();
}

void NewbieGUIBServer::process_push_logic_reuslt() {
    Json::Value pushes;
    // On failure the list stays empty rather than null.
    if (!NodexJson::parse(FileUtil::loadFileToPath(kPushFile), pushes) || !pushes.isArray()) {
        lumen::logError("%s: no records of the tutorial battle", kPushFile);
        return;
    }
    for (const Json::Value& push : pushes) {
        if (!push.isObject()) continue;
        const std::string data = NodexJson::memberText(push, kPushData);
        // An envelope of another kind is skipped without disturbing the order of the rest.
        switch (NodexJson::memberInt(push, kPushKind)) {
            case BattleServer::kPushAction: records_->append(BattlePushData::createWithJson(data)); break;
            case BattleServer::kPushResult: records_->append(BattleResultObject::createWithJson(data)); break;
            case BattleServer::kPushStageResult: records_->append(BattleStageResultObject::createWithJson(data)); break;
            default: break;
        }
    }
}
