#pragma once
// The handbook: every card type of the card table, 16 to a page, each page
// a box that slides in from the right while the one before slides out.
// Touching a portrait opens the card-type viewer over the game.
#include <string>
#include <vector>

#include "LayoutNode.h"
#include "engine/base/Array.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"

class HandBookBox;

class HandBookLayer : public LayoutNode<HandBookLayer, lumen::Layer> {
public:
    static constexpr const char* kFile = "HandBookLayer";
    static constexpr int kPageSize = 16;
    // Where the home page and the viewer go on the in-game root.
    static constexpr int kHomeZ = 1;
    static constexpr int kViewerZ = 4;

    LAYOUT_CREATE(HandBookLayer)
    bool init() override;

    virtual lumen::Array* get_card_type_list() const { return card_type_list_.get(); }
    virtual void set_card_type_list(lumen::Array* list) { card_type_list_ = list; }
    virtual int get_page_max_count() const { return page_max_count_; }
    virtual void set_page_max_count(int page) { page_max_count_ = page; }
    virtual int get_curr_page_count() const { return curr_page_count_; }
    virtual void set_curr_page_count(int page) { curr_page_count_ = page; }

    // Shows page curr_page_count in a new box.
    void upload_value();
    HandBookBox* currentBox() const { return box_; }

    void on_back_click(lumen::Ref* sender, unsigned event);
    void on_last_click(lumen::Ref* sender, unsigned event);
    void on_next_click(lumen::Ref* sender, unsigned event);
    void on_select_card_callback(lumen::Ref* object);

    void onTouchesBegan(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<lumen::Touch*>& touches) override;
    void onTouchesEnded(const std::vector<lumen::Touch*>& touches) override;

    void onEnter() override;
    void onExit() override;
    bool assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) override;
    lumen::SEL_Control resolveButtonHandler(lumen::Ref* target, const std::string& name) override;

protected:
    ~HandBookLayer() override;

private:
    lumen::RefPtr<lumen::Array> card_type_list_;
    int page_max_count_ = 0;
    int curr_page_count_ = 0;
    HandBookBox* box_ = nullptr;  // a child of card_list_node_ until the next page replaces it
    lumen::RefPtr<lumen::Node> card_list_node_;
    lumen::RefPtr<lumen::Label> page_count_ttf_;
};
LAYOUT_LOADER(HandBookLayer)
LAYOUT_REGISTER(HandBookLayer, "HandBookLayer", "HandBookLayer", createCCBNodeAndAnmitionmanage)
