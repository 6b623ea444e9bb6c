#pragma once
// The friend choice before an instance battle: the friends whose captain
// card can join the fight, one InvideInTeamCell a row. A row's button
// launches the battle with that friend; the refresh button launches it
// without one. The node popup sets the stage id and battle type before it
// adds this popup; it asks for the friends itself when it enters the stage.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "WarScene/BattleTypes.h"
#include "engine/base/RefPtr.h"

class InvideInTeamLayer : public LayoutListScreen<InvideInTeamLayer, BanPenetrateTouchLayer> {
public:
    static constexpr const char* kFile = "InvideInTeamLayer";
    static constexpr float kCellWidth = 296.5f;
    static constexpr float kCellHeight = 83.5f;

    LAYOUT_CREATE(InvideInTeamLayer)
    bool init() override;

    // The friends offered (other_role_pObject), row i showing friend i.
    virtual lumen::Array* get_table_list() const { return listArray(); }
    virtual void set_table_list(lumen::Array* list) { setListArray(list); }
    // Only an instance battle (E_BATTLE_TYPE_COPY) is launched from here.
    virtual E_BattleType get_battle_type() const { return battle_type_; }
    virtual void set_battle_type(E_BattleType type) { battle_type_ = type; }
    // The battle node to fight.
    virtual int get_battle_stage_id() const { return battle_stage_id_; }
    virtual void set_battle_stage_id(int id) { battle_stage_id_ = id; }

    // The friends arrived: the list takes them from the friends logic.
    void upload_value(lumen::Ref* object);
    // A row was chosen (the object: the boxed account id).
    void on_select_click(lumen::Ref* object);

    void on_refresh_click(lumen::Ref* sender, unsigned event);
    void on_close_click(lumen::Ref* sender, unsigned event);

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Node* createListRow() override;
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    void onEnter() override;
    void onExit() override;

protected:
    ~InvideInTeamLayer() override;

private:
    // Launches the instance battle with the friend's account (0: alone).
    void launch(int account);

    E_BattleType battle_type_ = E_BATTLE_TYPE_COPY;
    int battle_stage_id_ = 0;
    lumen::RefPtr<lumen::Node> table_node_;
};
LAYOUT_LOADER(InvideInTeamLayer)
LAYOUT_REGISTER(InvideInTeamLayer, "InvideInTeamLayer", "InvideInTeamLayer", createCCBNodeAndAnmitionmanage)
