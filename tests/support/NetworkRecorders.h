#pragma once
#include <string>
#include <vector>

#include "StandIns.h"

// An endpoint and a push receiver that keep the texts the socket manager
// hands them.
class RecordingEndpoint : public BaseLogic {
public:
    void Process(const std::string& json) override { replies.push_back(json); }
    std::vector<std::string> replies;
};

class RecordingReceiver : public BattPushLogic {
public:
    void Process(const std::string& json) override { pushes.push_back(json); }
    std::vector<std::string> pushes;
};
