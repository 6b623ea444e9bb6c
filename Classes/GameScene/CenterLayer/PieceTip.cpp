#include "GameScene/CenterLayer/PieceTip.h"

PieceTip::~PieceTip() = default;

void PieceTip::initWithData(item_chipObject* row) {
    if (row != nullptr) setPieceObj(row);
}
