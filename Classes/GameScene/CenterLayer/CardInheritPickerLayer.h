#pragma once
// The form of the inheritance page's two card pickers: the card picker with
// rows of 310.5 x 80.5, its table hidden until a timeline of its layout has
// played, then shown where "table_node" stands. The page narrows the list
// right after adding the picker: a card stays when T::keeps(card, card_id)
// says so. The narrowed list is always a new array, since the list the
// picker enters with is the player's card list itself.
#include <string>

#include "GameScene/CenterLayer/CardPickerLayer.h"
#include "PoCpp/card_pObject.h"

template <class T>
class CardInheritPickerLayer : public CardPickerLayer<T> {
public:
    static constexpr float kCellWidth = 310.5f;
    static constexpr float kCellHeight = 80.5f;

    lumen::Size listCellSize() const override { return lumen::Size(kCellWidth, kCellHeight); }

    lumen::Array* get_table_list() const { return this->listArray(); }
    void set_table_list(lumen::Array* list) { this->setListArray(list); }

    // Keeps, in order, the listed cards that pass the picker's filter against `card_id`.
    void set_table_list_for_card_id(int card_id) {
        lumen::Array* kept = lumen::Array::create();
        if (lumen::Array* list = get_table_list()) {
            for (lumen::Ref* item : *list) {
                auto* card = dynamic_cast<card_pObject*>(item);
                if (card != nullptr && T::keeps(*card, card_id)) kept->append(card);
            }
        }
        set_table_list(kept);
        this->reloadList();
    }

    void onNodeLoaded(lumen::Node*, lumen::NodeLoader*) override {
        if (this->tableNode() != nullptr) this->buildHiddenTable(this->tableNode());
    }
    void onTimelineDone(const std::string&) override {
        if (this->tableNode() != nullptr && this->tableView() != nullptr) this->showTableAt(this->tableNode());
    }

protected:
    ~CardInheritPickerLayer() override = default;
};
