/*
 * Links an endpoint to the socket manager, for sending and for receiving. Construction registers
 * the endpoint; sendMessage then picks the channel by send type and sends the message's JSON under
 * the endpoint's number. For a reply, a derived Process such as ActionLogic's calls readReply to
 * parse the text and toInvocation to pass the result to the handler. releaseLogic ends the
 * registration and gives up the reference.
 */
#include "Protocol/BaseLogic.h"

#include <json/value.h>

#include "MsgObject/BaseMsgObject.h"
#include "Protocol/SocketManager.h"
#include "Util/NodexJson.h"
#include "engine/platform/Log.h"

BaseLogic::BaseLogic() { registerInvocation(); }

// Type 0 goes out as an action and type 1 as an information query. A null message or any other
// type sends nothing and reports nothing to the caller.
void BaseLogic::sendMessage(BaseMsgObject* message) {
    if (message == nullptr) return;
    switch (sendType_) {
        case 0: SocketManager::getInstance()->sendActionMessage(number_, message->toJson()); break;
        case 1: SocketManager::getInstance()->sendQueryInfoMessage(number_, message->toJson()); break;
        default: break;
    }
}

// Holds one handler at a time: a second call replaces the first.
void BaseLogic::addTargetWithActionFor(lumen::Ref* target, SEL_SInvocation handler) {
    callback_ = SInvocation::create(target, handler);
}

// The base ignores the text and returns 1; derived endpoints override this to handle replies.
int BaseLogic::Process(const char*) { return 1; }

// Without a handler the object is dropped here, so the handler has to be set before the first
// reply arrives.
void BaseLogic::toInvocation(lumen::Ref* object) {
    if (callback_ != nullptr) callback_->invok(this, object);
}

void BaseLogic::registerInvocation() { SocketManager::getInstance()->registerInvocation(this); }

void BaseLogic::removeInvocation() { SocketManager::getInstance()->removeInvocation(this); }

// Unregisters first, because release may destroy the object and the socket manager must not be
// left with a pointer to it. The caller must not use the endpoint afterwards unless it holds a
// reference of its own.
void BaseLogic::releaseLogic() {
    removeInvocation();
    release();
}

// Returns the parsed root only if it is an object whose "data" is an object too: {"data":{}}
// passes, while {"ret":1} and {"data":[1]} are logged and give null. ActionLogic relies on this
// when it dereferences the "data" member without a check. The shared pointer lets the reply object
// keep the tree after this call returns.
std::shared_ptr<const Json::Value> BaseLogic::readReply(const char* text) {
    auto root = std::make_shared<Json::Value>();
    if (text != nullptr && NodexJson::parse(text, *root) && root->isObject()) {
        const Json::Value* data = NodexJson::findMember(*root, "data");
        if (data != nullptr && data->isObject()) return root;
    }
    lumen::logError("reply dropped: not a JSON object with a \"data\" object");
    return nullptr;
}
