#pragma once
// The final result of a battle: won or lost, what was gained and the drops.
// "d" (diamonds) and "p" (prestige) are each read into two fields.
#include <string>

#include "PoCpp/MemberRecord.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

#define BattleResultObject_KEYS(I, T)                                                                            \
    I("i", battle_result_id)                                                                                     \
    I("ty", battle_result_type)                                                                                  \
    I("rst", battle_result_rst)                                                                                  \
    T("n", battle_result_n) I("o_i", battle_result_o_i) I("g", battle_result_gold) I("stn", battle_result_stone) \
        I("d", battle_result_diamond) I("p", battle_result_prestige) I("r_ex", battle_result_role_exp)           \
            I("c_ex", battle_result_card_exp) I("d", battle_result_d) I("p", battle_result_p)                    \
                I("dp_i_tp", battle_indiana_drop_type) I("dp_i_c", battle_indiana_drop_count) I("n_n", push_number)

class BattleResultObject : public MemberRecord {
    MEMBER_RECORD(BattleResultObject, BattleResultObject_KEYS)
    static BattleResultObject* createWithJson(const std::string& text) { return createFromJson(text); }

    // "rst" of a battle the player won; any other value is a loss.
    static constexpr int kWon = 1;

    // The drops (dropObject), in order; never null once built.
    virtual lumen::Array* get_battle_result_d_o_l() const { return drops_.get(); }
    virtual void set_battle_result_d_o_l(lumen::Array* drops) { drops_ = drops; }
    // Not in the text: the battle scene gives it the battle's node.
    virtual int get_battle_node_id() const { return node_id_; }
    virtual void set_battle_node_id(int node_id) { node_id_ = node_id; }

    void initWithJson(const std::string& text) override;

private:
    lumen::RefPtr<lumen::Array> drops_;
    int node_id_ = 0;
};
