#pragma once
// A page of the friends area: a list of one kind of record, one layout row
// (Row, built from its own file T::kRowFile) per record, 310.5 x 71.5 each
// with the row at the cell's origin, filled bottom-up (record 0 in the
// lowest row). The page binds its "table_node", the list's place.
#include <string>

#include "LayoutListScreen.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"

template <class T, class Row, class Record, class Base>
class FriendsListPage : public LayoutListScreen<T, Base> {
public:
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 71.5f;

    bool init() override {
        if (!LayoutListScreen<T, Base>::init()) return false;
        this->setListArray(lumen::Array::create());
        return true;
    }

    virtual lumen::Array* get_table_list() const { return this->listArray(); }
    virtual void set_table_list(lumen::Array* list) { this->setListArray(list); }

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }
    lumen::Point listRowPosition() const override { return lumen::Point(0, 0); }
    lumen::Node* createListRow() override { return Row::createCCBNodeAndAnmitionmanage(T::kRowFile, T::kRowFile); }
    void fillListRow(lumen::Node* node, lumen::Ref* element, size_t) override {
        auto* row = dynamic_cast<Row*>(node);
        if (row == nullptr) return;
        row->setRowRecord(lumen::as<Record>(element));
        row->upload_value();
    }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
        return true;
    }

protected:
    ~FriendsListPage() override = default;

    lumen::Node* tableNode() const { return table_node_.get(); }

private:
    lumen::RefPtr<lumen::Node> table_node_;
};
