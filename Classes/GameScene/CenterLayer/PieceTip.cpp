/*
 * Fills the shared tip layout from an item chip's row and adds the title of this kind, keeping
 * hold of the row shown.
 */
#include "GameScene/CenterLayer/PieceTip.h"

PieceTip::~PieceTip() = default;

void PieceTip::initWithData(item_chipObject* row) {
    if (row == nullptr) return;
    setPieceObj(row);
    showKind(row->getitem_chip_name(), row->getitem_chip_image_file(), row->getitem_chip_desc());
    showDropChapters(row->getitem_chip_drop_chapter());
}

void PieceTip::onEnter() {
    KindTip<PieceTip>::onEnter();
    setText(m_pTitle_.get(), kTitle);
}

bool PieceTip::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pTitle", lumen::Label, m_pTitle_);
    // Names other than the title's are left to the base tip.
    return KindTip<PieceTip>::assignMember(target, name, node);
}
