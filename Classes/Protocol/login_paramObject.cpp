/*
 * Builds the login message: create makes the object, and init sets its number and fills four
 * parameters, with the password replaced by its digest.
 */
#include "Protocol/login_paramObject.h"

#include "Util/MD5.h"
#include "engine/base/Dictionary.h"

login_paramObject* login_paramObject::create(const std::string& account_name, const std::string& pwd, int type,
                                             const std::string& l_k) {
    auto* message = lumen::make<login_paramObject>();
    message->init(account_name, pwd, type, l_k);
    return message;
}

void login_paramObject::init(const std::string& account_name, const std::string& pwd, int type,
                             const std::string& l_k) {
    setMsgType(1);
    lumen::Dictionary* params = lumen::Dictionary::create();
    putParam(params, "account_name", account_name);
    // An empty password is hashed like any other, so this field still holds 32 digits.
    putParam(params, "pwd", MD5::hex(pwd));
    putParam(params, "type", type);
    putParam(params, "l_k", l_k);
    setMsgParams(params);
}
