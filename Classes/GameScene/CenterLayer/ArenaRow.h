#pragma once
// An arena rival's row (the challenge list's and the top list's): name,
// level and rank value, up to five card portraits (a card of id 0 shows
// none), the gold and prestige a win over the rival pays, and the
// challenge button, which launches the arena battle against the rival.
#include <string>

#include "GameScene/CenterLayer/RivalRow.h"
#include "Logic/IndianaLogic.h"
#include "engine/ui/Button.h"

template <class T>
class ArenaRow : public RivalRow<T, 5> {
    using Base = RivalRow<T, 5>;

public:
    // A list cell's row given its rival and drawn.
    static void fillRow(lumen::Node* node, lumen::Ref* element) {
        auto* row = dynamic_cast<T*>(node);
        if (row == nullptr) return;
        row->set_role_object(lumen::as<other_role_pObject>(element));
        row->upload_value();
    }

    void on_challenge_click(lumen::Ref*, unsigned) {
        other_role_pObject* role = this->get_role_object();
        LM_GUARD(role != nullptr);
        IndianaLogic::share()->action_battle_arena(role->get_id());
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("role_name_ttf", lumen::Label, this->name_);
        LAYOUT_MEMBER("role_level_ttf", lumen::Label, this->level_);
        LAYOUT_MEMBER("rank_level_ttf", lumen::Label, this->third_);
        LAYOUT_MEMBER("gold_ttf", lumen::Label, gold_ttf_);
        LAYOUT_MEMBER("prestige_ttf", lumen::Label, prestige_ttf_);
        LAYOUT_MEMBER("card_node_1", lumen::Node, this->card_node_[0]);
        LAYOUT_MEMBER("card_node_2", lumen::Node, this->card_node_[1]);
        LAYOUT_MEMBER("card_node_3", lumen::Node, this->card_node_[2]);
        LAYOUT_MEMBER("card_node_4", lumen::Node, this->card_node_[3]);
        LAYOUT_MEMBER("card_node_5", lumen::Node, this->card_node_[4]);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_challenge_click", ArenaRow::on_challenge_click);
        return nullptr;
    }

protected:
    ~ArenaRow() override = default;

    // What a win over the rival pays.
    virtual int rewardGold(const other_role_pObject& role) const = 0;
    virtual int rewardPrestige(const other_role_pObject& role) const = 0;

    int thirdValue(const other_role_pObject& role) const override { return role.get_rank_value(); }
    bool cardShown(const other_role_card_pObject& card) const override { return card.get_card_id() > 0; }
    void uploadRewards(const other_role_pObject& role) override {
        Base::showNumber(gold_ttf_.get(), rewardGold(role));
        Base::showNumber(prestige_ttf_.get(), rewardPrestige(role));
    }

private:
    lumen::RefPtr<lumen::Label> gold_ttf_;
    lumen::RefPtr<lumen::Label> prestige_ttf_;
};
