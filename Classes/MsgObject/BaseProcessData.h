#pragma once
// One reply as an endpoint reads it: its "action_type", its result and its
// "data" as text (the change set of an action reply lives there).
#include <memory>
#include <string>

#include <json/value.h>

#include "MsgObject/BaseReusltData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BaseProcessData : public lumen::Ref {
public:
    static BaseProcessData* create_json(const std::string& text);
    void init_json(const std::string& text);
    // The same from the reply already parsed, with its text.
    static BaseProcessData* create(const std::shared_ptr<const Json::Value>& reply, const std::string& text);

    virtual int get_process_action_type() const { return actionType_; }
    virtual void set_process_action_type(int type) { actionType_ = type; }
    virtual BaseReusltData* get_prrocess_reuslt() const { return result_.get(); }
    virtual void set_prrocess_reuslt(BaseReusltData* result) { result_ = result; }
    virtual std::string get_process_data() const { return data_; }
    virtual void set_process_data(const std::string& data) { data_ = data; }

protected:
    ~BaseProcessData() override = default;

private:
    int actionType_ = 0;
    lumen::RefPtr<BaseReusltData> result_;
    std::string data_;
};
