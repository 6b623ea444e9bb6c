#pragma once
// What the two treasure-snatch pages share: the list of rivals in the place
// of "table_node" (built hidden, shown there once a timeline of the page has
// played), one Row a cell at the cell's origin, the rivals IndianaLogic
// keeps (T::listOf) taken in reply order whenever the page's notification
// (T::kObserved) comes, the page's request on entering the stage (T::ask)
// and the way home.
//
// T states kObserved, listOf, ask and kCellHeight; Row is a layout-built
// rival row with kFile, set_role_object and upload_value.
#include <string>

#include "GameScene/CenterLayer/SnatchTabs.h"
#include "LayoutListScreen.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "PoCpp/other_role_pObject.h"
#include "engine/core/Engine.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Layer.h"

template <class T, class Row>
class SnatchPage : public LayoutListScreen<T, lumen::Layer> {
    using Screen = LayoutListScreen<T, lumen::Layer>;

public:
    bool init() override {
        if (!Screen::init()) return false;
        this->setListArray(lumen::Array::create());
        return true;
    }

    virtual lumen::Array* get_table_list() const { return this->listArray(); }
    virtual void set_table_list(lumen::Array* list) { this->setListArray(list); }

    // The page's rivals arrived: the list as IndianaLogic keeps it.
    void load_end(lumen::Ref*) {
        lumen::Array* rivals = T::listOf(IndianaLogic::share());
        set_table_list(rivals != nullptr ? rivals : lumen::Array::create());
        this->reloadList();
    }

    void on_back_click(lumen::Ref*, unsigned) { SnatchTabs::goHome(); }

    lumen::Size listCellSize() const override {
        const float width = table_node_ ? table_node_->contentSize().width : 0;
        return lumen::Size(width, T::kCellHeight);
    }
    lumen::Point listRowPosition() const override { return lumen::Point(0, 0); }
    lumen::Node* createListRow() override { return Row::createCCBNodeAndAnmitionmanage(Row::kFile, Row::kFile); }
    void fillListRow(lumen::Node* node, lumen::Ref* element, size_t) override {
        auto* row = dynamic_cast<Row*>(node);
        if (row == nullptr) return;
        row->set_role_object(lumen::as<other_role_pObject>(element));
        prepareRow(row);
        row->upload_value();
    }
    lumen::Node* hiddenTableNode() const override { return table_node_.get(); }
    bool keepsTableAnchor() const override { return true; }

    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override {
        LAYOUT_MEMBERS_OF(target);
        LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
        return true;
    }
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override {
        LAYOUT_HANDLERS_OF(target);
        LAYOUT_HANDLER("on_back_click", SnatchPage::on_back_click);
        return nullptr;
    }

    void onEnter() override {
        Screen::onEnter();
        lumen::Engine::current()->notifications().addObserver(this, notification_selector(SnatchPage::load_end),
                                                              T::kObserved);
        static_cast<T*>(this)->ask();
    }
    void onExit() override {
        if (lumen::Engine* engine = lumen::Engine::current())
            engine->notifications().removeObserver(this, T::kObserved);
        Screen::onExit();
    }

protected:
    ~SnatchPage() override = default;

    // What a page gives a row besides its rival, before the row is drawn.
    virtual void prepareRow(Row*) {}

private:
    lumen::RefPtr<lumen::Node> table_node_;
};
