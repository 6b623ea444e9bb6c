#pragma once
// A summary of the role as the login road names it: who it is, its level
// and experience, stamina and activity, the currencies, prestige, title,
// VIP level and union. The values are copied once from the record's object,
// whose keys "0" to "15" hold them in this order; the role the game plays
// with is CoreData's role_pObject.
#include <string>

#include "PoCpp/MemberRecord.h"

#define role_info_Object_KEYS(I, T)                                                                                  \
    I("0", id)                                                                                                       \
    I("1", account_id)                                                                                               \
    T("2", name) I("3", level) I("4", exp) I("5", stamina) I("6", max_stamina) I("7", activity) I("8", max_activity) \
        I("9", gold) I("10", stone) I("11", diamond) I("12", prestige) I("13", title) I("14", vip_level)             \
            I("15", union_id)

class role_info_Object : public MemberRecord {
    MEMBER_RECORD(role_info_Object, role_info_Object_KEYS)
};
