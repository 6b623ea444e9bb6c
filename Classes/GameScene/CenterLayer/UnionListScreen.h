#pragma once
// What the two union lists share: the list of union ids (boxed integers)
// and its rows, one CardUnionCell per union under the guide's target tag,
// each showing its members at the quality of the card viewed. The table
// fills from the bottom, so the first union is the lowest row; touching a
// row does nothing.
#include "ControllScene/GuideTags.h"
#include "GameData/card_union_by_class_idObject.h"
#include "GameScene/CenterLayer/CardUnionCell.h"
#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/base/Integer.h"

template <class T, class Base>
class UnionListScreen : public LayoutListScreen<T, Base> {
public:
    static constexpr float kCellWidth = 307.5f;
    static constexpr float kCellHeight = 119.f;

    bool init() override {
        if (!LayoutListScreen<T, Base>::init()) return false;
        set_table_list(nullptr);
        return true;
    }

    // The union ids listed, in row order from the bottom.
    virtual lumen::Array* get_table_list() const { return this->listArray(); }
    virtual void set_table_list(lumen::Array* list) {
        this->setListArray(list != nullptr ? list : lumen::Array::create());
    }

    // The unions of a card class: its row's union ids 1 to 4 in that order,
    // leaving out the zeros; empty without a row.
    static lumen::Array* unionIdsOf(const card_union_by_class_idObject* row) {
        lumen::Array* ids = lumen::Array::create();
        if (row == nullptr) return ids;
        for (int id : {row->getcard_union_by_class_id_union_id_1(), row->getcard_union_by_class_id_union_id_2(),
                       row->getcard_union_by_class_id_union_id_3(), row->getcard_union_by_class_id_union_id_4()}) {
            if (id != 0) ids->append(lumen::Integer::create(id));
        }
        return ids;
    }

    // --- the rows
    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    int listRowTag() const override { return kGuideTargetTag; }
    lumen::Node* createListRow() override { return CardUnionCell::createCCBNodeAndAnmitionmanage(kRowFile, kRowFile); }
    void fillListRow(lumen::Node* row, lumen::Ref* element, size_t) override {
        auto* cell = dynamic_cast<CardUnionCell*>(row);
        auto* id = lumen::as<lumen::Integer>(element);
        if (cell != nullptr && id != nullptr) cell->upload_value(id->value(), viewedQuality());
    }

protected:
    ~UnionListScreen() override = default;
    // The quality of the card viewed, at which every member is shown.
    virtual int viewedQuality() const = 0;

private:
    static constexpr const char* kRowFile = "CardUnionCell";
};
