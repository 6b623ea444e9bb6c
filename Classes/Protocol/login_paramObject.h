#pragma once
#include <string>

#include "MsgObject/BaseMsgObject.h"

// The login (action 1): the account name, the password as its MD5 digest
// (32 lowercase hex digits; the password itself never leaves the device),
// the sign-in type and the channel's sign-in ticket.
class login_paramObject : public BaseMsgObject {
public:
    static login_paramObject* create(const std::string& account_name, const std::string& pwd, int type,
                                     const std::string& l_k);
    void init(const std::string& account_name, const std::string& pwd, int type, const std::string& l_k);

protected:
    ~login_paramObject() override = default;
};
