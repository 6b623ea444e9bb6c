/*
 * Runs the common course of a reply for the logic classes, driven by each class's constant table.
 * Registration walks the rows; later a handler passes its own member pointer back, and rowOf()
 * finds how to show an error and what to post. The table holds only a pointer to the rows, so
 * their array must outlive it. The functions in the logic namespace do the work that needs no row.
 */
#include "Logic/LogicHandlerTable.h"

#include "Alert/AlertOneButtonNode.h"
#include "GameData/StringConfig.h"
#include "MainScene.h"
#include "MsgObject/BaseReusltData.h"
#include "Protocol/ActionManage.h"
#include "Protocol/QueryActionManage.h"
#include "Util/NodexJson.h"
#include "engine/base/Guard.h"
#include "engine/base/String.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

// Registering and un-registering both choose through here, so a row is removed from the manager it
// was added to. Any value other than action means the query manager.
RequestManager* LogicHandlerTable::managerOf(LogicHandler::Manager manager) {
    if (manager == LogicHandler::action) return ActionManage::shareManager();
    return QueryActionManage::shareManager();
}

void LogicHandlerTable::registerAll(lumen::Ref* target) const {
    for (size_t at = 0; at < count_; ++at) {
        managerOf(rows_[at].manager)->addTargetActionWithForKeyName(rows_[at].key, target, rows_[at].handler);
    }
}

void LogicHandlerTable::unregisterAll(lumen::Ref* target) const {
    for (size_t at = 0; at < count_; ++at) {
        managerOf(rows_[at].manager)->removeTargetActionWithForKeyName(rows_[at].key, target);
    }
}

// The first match wins, so a handler listed twice would get the error style and notification of
// its first row under both keys.
const LogicHandler* LogicHandlerTable::rowOf(SEL_SInvocation handler) const {
    for (size_t at = 0; at < count_; ++at) {
        if (rows_[at].handler == handler) return &rows_[at];
    }
    LM_CHECK(false);  // every handler is in its class's table
    return nullptr;
}

bool LogicHandlerTable::failed(SEL_SInvocation handler, lumen::Ref* result) const {
    const LogicHandler* row = rowOf(handler);
    BaseReusltData* reply = logic::replyOf(result);
    // Without a reply there is no code to look up, so this failure shows no error text.
    if (reply == nullptr) return true;
    const int code = reply->get_reuslt_ret();
    if (code == 0) return false;
    logic::showError(code, row != nullptr ? row->error : LogicError::alert);
    return true;
}

BaseReusltData* LogicHandlerTable::succeeded(SEL_SInvocation handler, lumen::Ref* result) const {
    // The static cast holds because failed() returns false only after replyOf() has recognised the
    // type.
    return failed(handler, result) ? nullptr : static_cast<BaseReusltData*>(result);
}

BaseReusltData* LogicHandlerTable::succeeded(SEL_SInvocation handler, lumen::Ref* result,
                                             const char* missingLine) const {
    // Tested before replyOf() can print its check line; a non-null result of the wrong type still
    // goes that way.
    if (result == nullptr) {
        lumen::logError("%s", missingLine);
        return nullptr;
    }
    return succeeded(handler, result);
}

void LogicHandlerTable::post(SEL_SInvocation handler, lumen::Ref* payload) const {
    const LogicHandler* row = rowOf(handler);
    if (row != nullptr && row->notification != nullptr) logic::post(row->notification, payload);
}

void LogicHandlerTable::plain(SEL_SInvocation handler, lumen::Ref* result) const {
    if (!failed(handler, result)) post(handler);
}

namespace logic {

BaseReusltData* replyOf(lumen::Ref* result) {
    auto* reply = dynamic_cast<BaseReusltData*>(result);
    LM_GUARD(reply != nullptr, nullptr);
    return reply;
}

void showError(int code, LogicError how) {
    const std::string text = StringConfig::shareConfig()->getString(code);
    switch (how) {
        case LogicError::none: return;
        case LogicError::messageBox: {
            lumen::Engine* engine = lumen::Engine::current();
            if (engine != nullptr) engine->host().messageBox(text, "");
            return;
        }
        case LogicError::alertOutsideGuide: {
            MainScene* scene = MainScene::shareScene();
            // Without a main scene no guide can be running, so the alert is shown. Leaving the
            // switch by break leads to the alert below; the returns skip it.
            if (scene != nullptr && scene->getNewbieGuide()) return;
            break;
        }
        case LogicError::alert: break;
    }
    AlertOneButtonNode* alert = AlertOneButtonNode::alertMessage("", text, "");
    if (alert != nullptr) alert->show();
}

void post(const char* name, lumen::Ref* payload) {
    lumen::Engine* engine = lumen::Engine::current();
    LM_GUARD(engine != nullptr);
    engine->notifications().post(name, payload);
}

void memberTexts(const std::string& payload, const char* member, std::vector<std::string>& out) {
    lumen::Array* elements = lumen::Array::create();
    NodexJson::parserToList(payload, elements);
    for (lumen::Ref* element : *elements) {
        auto* text = dynamic_cast<lumen::String*>(element);
        // An element that is no string still adds an empty text, so three elements give three
        // texts and positions match the reply. Texts are appended; what out already holds stays.
        out.push_back(text != nullptr ? NodexJson::parserToKey(text->text(), member) : std::string());
    }
}

}  // namespace logic
