#pragma once
// One action of a battle, as the server pushes it: who acts (side and
// position), what kind of action, the targets with their new HP, and the
// player's anger after it.
#include <string>

#include "PoCpp/MemberRecord.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

#define BattlePushData_KEYS(I, T)                                                                                     \
    I("i", battle_push_id)                                                                                            \
    I("tim", battle_push_time)                                                                                        \
    I("n_t", battle_push_n_nt)                                                                                        \
    I("tp", battle_push_ty) I("sid", battle_push_sid) I("t_sid", battle_push_t_sid) I("po", battle_push_pos)          \
        I("ang", battle_push_ang) I("op_ang", battle_push_op_ang) I("rd", battle_push_rd) I("stage", battle_push_sta) \
            I("ct", battle_push_ct) I("dp_c", battle_push_drop_card) I("dp_i", battle_push_drop_item)                 \
                I("bstst", battle_push_bstst) I("sk_tp", battle_push_skill_type) I("n_n", push_number)

class BattlePushData : public MemberRecord {
    MEMBER_RECORD(BattlePushData, BattlePushData_KEYS)
    static BattlePushData* createWithJson(const std::string& text) { return createFromJson(text); }

    // The action kinds of "tp"; any other value is a normal attack.
    static constexpr int kNothing = 0;
    static constexpr int kRoleSkill = 1;
    static constexpr int kCardSkill = 3;
    static constexpr int kStunned = 4;
    // Anger at which the union skill is ready.
    static constexpr int kFullAnger = 100;

    // The targets (BattlePushTargetData), in order; never null once built.
    virtual lumen::Array* get_tar_list() const { return tar_list_.get(); }
    virtual void set_tar_list(lumen::Array* list) { tar_list_ = list; }

    void initWithJson(const std::string& text) override;

private:
    lumen::RefPtr<lumen::Array> tar_list_;
};
