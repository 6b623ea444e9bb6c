#pragma once
// A push from the server: its kind and its "data" as text.
#include <string>

#include "engine/base/Ref.h"

class PushData : public lumen::Ref {
public:
    // Writes the push to the debug log, then reads it.
    static PushData* createWithJson(const std::string& text);
    void initWithJson(const std::string& text);

    virtual int get_ret_type() const { return type_; }
    virtual void set_ret_type(int type) { type_ = type; }
    virtual std::string get_ret_data() const { return data_; }
    virtual void set_ret_data(const std::string& data) { data_ = data; }

protected:
    ~PushData() override = default;

private:
    int type_ = 0;
    std::string data_;
};
