#pragma once
#include <string>
#include <vector>

#include <json/value.h>

#include "Logic/Push/BattPushLogic.h"
#include "MsgObject/PushData.h"
#include "Protocol/BaseLogic.h"
#include "Util/NodexJson.h"

// An endpoint that keeps the reply texts the socket manager hands it. Like
// every endpoint it takes the next message number when it is made.
class RecordingEndpoint : public BaseLogic {
public:
    int Process(const char* json) override {
        replies.push_back(json);
        return 1;
    }
    std::vector<std::string> replies;
};

// A push receiver with itself as the target: keeps each push as the text
// {"action_type": n, "data": ...}, prefixed with its name when it has one.
// It is on the push list from construction until destruction.
class RecordingReceiver : public lumen::Ref {
public:
    explicit RecordingReceiver(std::vector<std::string>* shared = nullptr, std::string name = std::string())
        : shared_(shared), name_(std::move(name)), logic_(BattPushLogic::create()) {
        logic_->retain();
        logic_->addTargetWithActionFor(this, sinvocation_selector(RecordingReceiver::heard));
    }
    ~RecordingReceiver() override { logic_->releaseLogic(); }
    BattPushLogic* logic() const { return logic_; }
    std::vector<std::string> pushes;

private:
    void heard(lumen::Ref*, lumen::Ref* object) {
        auto* push = lumen::as<PushData>(object);
        if (push == nullptr) return;
        Json::Value text;
        text["action_type"] = push->get_ret_type();
        Json::Value data;
        if (NodexJson::parse(push->get_ret_data(), data)) text["data"] = data;
        std::string line = NodexJson::compactText(text);
        line.pop_back();  // the trailing "\n"
        pushes.push_back(line);
        if (shared_ != nullptr) shared_->push_back(name_ + " " + line);
    }

    std::vector<std::string>* shared_;
    std::string name_;
    BattPushLogic* logic_;
};

// A reply or push target that counts its calls.
class CountingTarget : public lumen::Ref {
public:
    void count(lumen::Ref*, lumen::Ref*) { ++calls; }
    int calls = 0;
};
