#pragma once

// The battle and arena logic: only the in-battle query that the in-game root sends, which asks nothing yet.
class IndianaLogic {
public:
    // The one logic object, made on first use and never destroyed.
    static IndianaLogic* share();
    void query_role_in_battle() {}
};
