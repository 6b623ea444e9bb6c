#pragma once

// The role logic: only the newbie-guide value query, which asks nothing yet.
class RoleLogic {
public:
    // The one logic object, made on first use and never destroyed.
    static RoleLogic* share();
    void query_new_guide_value() {}
};
