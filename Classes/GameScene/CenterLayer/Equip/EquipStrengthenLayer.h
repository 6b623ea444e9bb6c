#pragma once
// The strengthening popup of one owned piece of equipment: its name, the
// strengthen level before and after, the first two stats it gains with
// their values before and after, and the gold the next level costs. Short
// gold or a piece already at the role's level turns that line red and
// disables both strengthen buttons for as long as the popup stays open.
// The buttons ask for one level or as many as the server grants; a lucky
// strengthen floats its crit number over the popup. It draws itself again
// after each reply and each change of the equipment list, taking the list's
// piece of its id.
#include <string>

#include "LayoutPopup.h"
#include "PoCpp/equip_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class EquipStrengthenLayer : public LayoutPopup<EquipStrengthenLayer> {
public:
    // The level line stops showing the next level at this level.
    static constexpr int kTopLevel = 100;
    // Gold of the next level: (level + 1) x the type's quality x this.
    static constexpr int kGoldPerLevelAndQuality = 200;
    static constexpr int kLevelText = 200026;
    static constexpr int kGoldText = 200027;
    // The floating crit number.
    static constexpr float kCritFontSize = 40;
    static constexpr float kCritWait = 1.3f;
    static constexpr float kCritRise = 1.5f;

    LAYOUT_CREATE(EquipStrengthenLayer)

    virtual void set_equip_id(int id) { equip_id_ = id; }
    virtual int get_equip_id() const { return equip_id_; }
    // The piece shown; setting it sets the id too.
    virtual equip_pObject* get_equip_object() const { return equip_.get(); }
    virtual void set_equip_object(equip_pObject* piece);

    // Draws the popup; nothing without a piece or without its equipment row.
    void upload_info();

    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_strengthen_click(lumen::Ref* sender, unsigned event);
    void on_strengthen_to_top_click(lumen::Ref* sender, unsigned event);
    void on_equip_strengthen_result(lumen::Ref* sender, lumen::Ref* result);
    void on_equip_list_change(lumen::Ref* object);
    // Floats "+crit" up from the lower part of the popup, then removes it.
    void shor_crit_animation(int crit);
    void remove_label_crit(lumen::Node* label);

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onEnter() override;
    void onExit() override;

protected:
    ~EquipStrengthenLayer() override;

private:
    void disableStrengthen();

    int equip_id_ = 0;
    lumen::RefPtr<equip_pObject> equip_;

    lumen::RefPtr<lumen::Label> label_equip_name_;
    lumen::RefPtr<lumen::Label> label_level_;
    lumen::RefPtr<lumen::Label> label_p1_;
    lumen::RefPtr<lumen::Label> label_p2_;
    lumen::RefPtr<lumen::Label> label_gold_;
    lumen::RefPtr<lumen::Sprite> equip_icon_;
    lumen::RefPtr<lumen::Button> btn_strengthen_;
    lumen::RefPtr<lumen::Button> btn_strengthen_to_top_;
    lumen::RefPtr<lumen::Button> btn_back_;
    lumen::RefPtr<lumen::Node> node_crit_;
};
LAYOUT_LOADER(EquipStrengthenLayer)
LAYOUT_REGISTER(EquipStrengthenLayer, "EquipStrengthenLayer", "EquipStrengthenLayer", createCCBNodeAndAnmitionmanage)
