#pragma once
// What the tower page's two list popups (rewards, ranking) share: a list
// that waits hidden in the place of "table_node" until the opening
// timeline has played, the list array the rows are filled from (cell i
// from entry i), and the close button that removes the popup. Touching a
// row does nothing.
#include <string>

#include "BanPenetrateTouchLayer.h"
#include "LayoutListScreen.h"
#include "engine/base/RefPtr.h"

template <class T>
class BattlePassListPopup : public LayoutListScreen<T, BanPenetrateTouchLayer> {
    using Base = LayoutListScreen<T, BanPenetrateTouchLayer>;

public:
    bool init() override {
        if (!Base::init()) return false;
        this->setListArray(lumen::Array::create());
        return true;
    }

    virtual lumen::Array* get_table_list() const { return this->listArray(); }
    virtual void set_table_list(lumen::Array* list) { this->setListArray(list); }

    void on_close_click(lumen::Ref*, unsigned) { this->detach(true); }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_close_click", BattlePassListPopup::on_close_click);
        return nullptr;
    }
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }

protected:
    ~BattlePassListPopup() override = default;

    lumen::Node* tableNode() const { return table_node_.get(); }
    // The list shown from now on (an empty one for none).
    void showList(lumen::Array* list) {
        set_table_list(list != nullptr ? list : lumen::Array::create());
        this->reloadList();
    }

private:
    lumen::RefPtr<lumen::Node> table_node_;
};
