#pragma once
// The row of an equipment list: one owned piece with its picture, stars,
// name, up to four stat lines, strengthen level and wearer, and the select,
// strengthen and detail buttons. It keeps the piece by its id and looks the
// record up in the player state whenever it draws, so a merge that replaces
// the record or a sale that removes it never leaves it reading an old one.
// The select and row buttons only post their notification with the row as
// the object; the list that observes them decides.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"

class equip_pObject;

class EquipSwitchCell : public LayoutNode<EquipSwitchCell, lumen::Node> {
public:
    // What the row is: a plain row, the piece now worn on the list's
    // position, or another piece that can be put on.
    enum EM_EQUIP_CELL_TYPE { kPlainCell = 1, kWornCell = 2, kCandidateCell = 3 };
    static constexpr float kStarScale = 0.7f;
    static constexpr const char* kStarFrame = "ui_kapai_4.png";
    static constexpr const char* kIconSheet = "icon_item.plist";
    static constexpr const char* kCardSheet = "ui_kapai.plist";
    static constexpr int kStatLines = 4;
    // "%s" over the name of the card wearing the piece.
    static constexpr int kWearerText = 200024;

    LAYOUT_CREATE(EquipSwitchCell)

    virtual int get_cell_type() const { return cell_type_; }
    virtual void set_cell_type(int type) { cell_type_ = type; }
    virtual bool get_is_sell_mode() const { return is_sell_mode_; }
    virtual void set_is_sell_mode(bool on) { is_sell_mode_ = on; }
    virtual int get_equip_id() const { return equip_id_; }
    virtual void set_equip_id(int id) { equip_id_ = id; }
    // The row's piece: set by its record, read back from the player state
    // (null once the piece is gone).
    void set_equip_object(equip_pObject* piece);
    equip_pObject* get_equip_object() const;
    // The player's piece of that id; null when there is none.
    static equip_pObject* pieceOf(int id);

    // Draws the row; nothing without a piece or without its equipment row.
    void upload_value();
    // The sale choice, with its check mark.
    void setSellState(bool selected);
    bool isSelected() const { return selected_; }
    // Shows the row's own button (strengthen for plain and worn rows,
    // select for the others) or hides all three; hidden means sell mode.
    void setCellBtnVisiable(bool visible);
    // Redraws the stars: `count` of them, the old ones removed first.
    void update_quality_star(int count);

    void on_select_click(lumen::Ref* sender, unsigned event);
    void on_cell_click(lumen::Ref* sender, unsigned event);
    void on_equip_click(lumen::Ref* sender, unsigned event);
    void on_strengthen_click(lumen::Ref* sender, unsigned event);
    void on_equip_list_change(lumen::Ref* object);

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~EquipSwitchCell() override;

private:
    void loadSheets();
    void showStatLines(equip_pObject* piece);
    void showWearer(equip_pObject* piece);
    void showOwnButtons();
    void post(const char* name);

    int equip_id_ = 0;
    int cell_type_ = kPlainCell;
    bool is_sell_mode_ = false;
    bool selected_ = false;
    bool sheets_loaded_ = false;

    lumen::RefPtr<lumen::Sprite> equip_sprite_;
    lumen::RefPtr<lumen::Label> name_ttf_;
    lumen::RefPtr<lumen::Label> label_add_[kStatLines];
    lumen::RefPtr<lumen::Label> label_level_;
    lumen::RefPtr<lumen::Label> label_card_name_;
    lumen::RefPtr<lumen::Button> btn_select_;
    lumen::RefPtr<lumen::Button> btn_strengthen_;
    lumen::RefPtr<lumen::Button> btn_equip_;
    lumen::RefPtr<lumen::Node> quality_star_;
    lumen::RefPtr<lumen::Node> m_pSellSelect_;
};
LAYOUT_LOADER(EquipSwitchCell)
LAYOUT_REGISTER(EquipSwitchCell, "EquipSwitchCell", "EquipSwitchCell", createCCBNodeAndAnmitionmanage)
