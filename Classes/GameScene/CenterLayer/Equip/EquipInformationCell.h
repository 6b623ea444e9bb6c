#pragma once
// One row of the suit bonus table in the equipment detail popup: how many
// pieces of the suit a tier needs and up to four of its bonuses, white when
// the wearing card has that many pieces on, grey otherwise.
#include <string>

#include "GameData/equip_suit_addObject.h"
#include "LayoutNode.h"
#include "PoCpp/equip_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"

class EquipInformationCell : public LayoutNode<EquipInformationCell, lumen::Node> {
public:
    static constexpr const char* kFile = "EquipInformationCell";
    static constexpr int kBonusLines = 4;
    // "%d" pieces of the suit.
    static constexpr int kTierText = 200025;

    LAYOUT_CREATE(EquipInformationCell)

    virtual equip_pObject* get_equip_object() const { return equip_.get(); }
    virtual void set_equip_object(equip_pObject* piece) { equip_ = piece; }
    equip_suit_addObject* get_suit_add_object() const { return suit_add_.get(); }
    void set_suit_add_object(equip_suit_addObject* tier) { suit_add_ = tier; }
    int get_card_has_equip_count() const { return card_has_equip_count_; }
    void set_card_has_equip_count(int count) { card_has_equip_count_ = count; }

    // Draws the tier; nothing without one.
    void upload_value();

    void onEnter() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~EquipInformationCell() override = default;

private:
    lumen::RefPtr<equip_pObject> equip_;
    lumen::RefPtr<equip_suit_addObject> suit_add_;
    int card_has_equip_count_ = 0;

    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> label_add_[kBonusLines];
};
LAYOUT_LOADER(EquipInformationCell)
LAYOUT_REGISTER(EquipInformationCell, "EquipInformationCell", "EquipInformationCell", createCCBNodeAndAnmitionmanage)
