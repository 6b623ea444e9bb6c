#pragma once
// What every reply handler receives: the reply's "ret", the text of its
// payload member, its "params" and "data" as texts, and the object the
// kind's result step made of the payload (a record, a list, a number).
//
// The payload is the member of "data" whose name sorts highest, "ret" left
// out; a number or boolean payload gives the whole "data" text.
#include <memory>
#include <optional>
#include <string>

#include <json/value.h>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

class BaseReusltData : public lumen::Ref {
public:
    static BaseReusltData* create(const std::string& text);
    void init(const std::string& text);
    // The same from the reply already parsed, with its text (the lines that
    // quote the reply quote it). The parsed reply is kept for the payload.
    static BaseReusltData* create(const std::shared_ptr<const Json::Value>& reply, const std::string& text);
    void init(const std::shared_ptr<const Json::Value>& reply, const std::string& text);

    // The payload as parsing get_reuslt_data() gives it (null when that is
    // empty or no JSON), for result steps that read it whole.
    const Json::Value& get_reuslt_data_value() const;

    virtual int get_reuslt_ret() const { return ret_; }
    virtual void set_reuslt_ret(int ret) { ret_ = ret; }
    virtual std::string get_reuslt_data() const;
    virtual void set_reuslt_data(const std::string& data);
    virtual std::string get_reuslt_param() const { return params_; }
    virtual void set_reuslt_param(const std::string& params) { params_ = params; }
    virtual std::string get_reuslt_all_data() const { return allData_; }
    virtual void set_reuslt_all_data(const std::string& data) { allData_ = data; }
    virtual lumen::Ref* get_reuslt_data_object() const { return dataObject_.get(); }
    virtual void set_reuslt_data_object(lumen::Ref* object) { dataObject_ = object; }

protected:
    ~BaseReusltData() override = default;

private:
    int ret_ = -1;
    mutable std::string data_;
    std::string params_;
    std::string allData_;
    lumen::RefPtr<lumen::Ref> dataObject_;
    // An object or array payload stays inside the parsed reply, its text
    // written on the first read; any other is parsed from its text on the
    // first read.
    std::shared_ptr<const Json::Value> reply_;
    const Json::Value* payload_ = nullptr;
    mutable bool textPending_ = false;
    mutable std::optional<Json::Value> parsedPayload_;
};
