#pragma once
#include "Protocol/BaseLogic.h"

// The endpoint of queries (send type 1). Query replies carry no change set.
class QueryLogic : public BaseLogic {
public:
    static QueryLogic* create() {
        QueryLogic* logic = lumen::make<QueryLogic>();
        logic->init();
        return logic;
    }
    void init() { setSendType(1); }
    int Process(const char* text) override;

protected:
    ~QueryLogic() override = default;
};
