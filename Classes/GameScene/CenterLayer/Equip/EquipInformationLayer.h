#pragma once
// The read-only detail popup of one owned piece of equipment: its name in
// its quality colour, strengthen level, icon, stars and description, its own
// stats (the value less the kind's bonus) and the kind's bonus, and, for a
// piece of a suit, the suit's six pieces (dimmed where the wearing card
// lacks them) over a table of the suit's bonus tiers. It sends nothing and
// does not follow equipment changes while it is open.
//
// The tier table is built hidden and shown where "_add_property" stands once
// a timeline of the popup has played.
#include <string>
#include <vector>

#include "BanPenetrateTouchLayer.h"
#include "GameData/equipObject.h"
#include "GameData/equip_suit_addObject.h"
#include "LayoutNode.h"
#include "PoCpp/equip_pObject.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"

class EquipInformationLayer : public LayoutNode<EquipInformationLayer, BanPenetrateTouchLayer>,
                              public lumen::TableViewDataSource,
                              public lumen::TableViewDelegate {
public:
    static constexpr const char* kFile = "EquipInformationLayer";
    static constexpr float kCellWidth = 300;
    static constexpr float kCellHeight = 35;
    // The tier row's tag in its cell.
    static constexpr int kRowTag = 10100;
    static constexpr int kPrimaryLines = 2;
    static constexpr int kSecondaryLines = 4;
    static constexpr int kSuitSlots = 6;
    // A suit piece the wearing card lacks.
    static constexpr uint8_t kDimmedOpacity = 80;
    static constexpr const char* kStarFrame = "ui_kapai_4.png";

    LAYOUT_CREATE(EquipInformationLayer)
    using LayoutNode::createCCBNodeAndAnmitionmanage;
    // The popup from its layout, showing `piece`.
    static EquipInformationLayer* createCCBNodeAndAnmitionmanage(const std::string& file, const std::string& className,
                                                                 equip_pObject* piece);

    virtual equip_pObject* get_equip_object() const { return equip_.get(); }
    virtual void set_equip_object(equip_pObject* piece) { equip_ = piece; }
    virtual int get_card_id() const { return card_id_; }
    virtual void set_card_id(int id) { card_id_ = id; }
    // How many of the suit's pieces the wearing card has on, as last drawn.
    int get_card_has_equip_count() const { return card_has_equip_count_; }
    lumen::TableView* suitTable() const { return table_; }

    // Fills the popup from the piece; nothing without the piece or without
    // "_add_property".
    void update_table_list();
    // Draws the suit's six pieces by slot and counts those the wearing card has on.
    void update_suit_equip_icon(const std::vector<equipObject*>& slots);

    void on_back_click(lumen::Ref* sender, unsigned event);

    // --- the tier table
    size_t numberOfCells(lumen::TableView* table) override;
    lumen::Size cellSize(lumen::TableView* table) override;
    lumen::TableViewCell* cellAtIndex(lumen::TableView* table, size_t index) override;

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;
    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    void onTimelineDone(const std::string& name) override;
    void onEnter() override;

protected:
    ~EquipInformationLayer() override = default;

private:
    // A new hidden table in place of the old one.
    void rebuildTable();
    void showKind(equipObject* kind);
    void update_quality_star(int count);
    void showStats(equipObject* kind);
    void showSuit(equipObject* kind);
    void centreBaseBlock();

    lumen::RefPtr<equip_pObject> equip_;
    int card_id_ = 0;
    int card_has_equip_count_ = 0;
    std::vector<lumen::RefPtr<equip_suit_addObject>> suit_tiers_;
    lumen::TableView* table_ = nullptr;  // a child of the popup

    lumen::RefPtr<lumen::Label> label_equip_name_;
    lumen::RefPtr<lumen::Label> label_level_;
    lumen::RefPtr<lumen::Label> label_p_[kPrimaryLines];
    lumen::RefPtr<lumen::Label> label_s_[kSecondaryLines];
    lumen::RefPtr<lumen::Sprite> equip_icon_;
    lumen::RefPtr<lumen::Node> quality_star_;
    lumen::RefPtr<lumen::Label> label_equip_desc_;
    lumen::RefPtr<lumen::Label> label_suit_name_;
    lumen::RefPtr<lumen::Sprite> suit_equip_[kSuitSlots];
    lumen::RefPtr<lumen::Label> label_equip_[kSuitSlots];
    lumen::RefPtr<lumen::Node> add_property_;
    lumen::RefPtr<lumen::Node> equip_base_info_node_;
    lumen::RefPtr<lumen::Node> equip_suit_info_;
};
LAYOUT_LOADER(EquipInformationLayer)
LAYOUT_REGISTER(EquipInformationLayer, "EquipInformationLayer", "EquipInformationLayer", createCCBNodeAndAnmitionmanage)
