#pragma once
// One row of the union lists: the union's name and description and the
// portraits of its member classes, each at the quality of the card viewed.
#include <string>

#include "LayoutNode.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Node.h"

class UnionCard;

class CardUnionCell : public LayoutNode<CardUnionCell, lumen::Node> {
public:
    LAYOUT_CREATE(CardUnionCell)

    // Kept for the screens that mark a row; the union lists leave it 0.
    virtual int get_card_union_type() const { return card_union_type_; }
    virtual void set_card_union_type(int type) { card_union_type_ = type; }

    // Draws a union: its texts (empty without a union row) and its members
    // as card types of that quality.
    void upload_value(int union_id, int quality);
    UnionCard* strip() const { return strip_; }

    void onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;

protected:
    ~CardUnionCell() override;

private:
    int card_union_type_ = 0;
    UnionCard* strip_ = nullptr;  // a child of the placeholder's parent
    lumen::RefPtr<lumen::Node> team_card_node_;
    lumen::RefPtr<lumen::Label> union_detail_ttf_;
    lumen::RefPtr<lumen::Label> union_name_ttf_;
};
LAYOUT_LOADER(CardUnionCell)
LAYOUT_REGISTER(CardUnionCell, "CardUnionCell", "CardUnionCell", createCCBNodeAndAnmitionmanage)
