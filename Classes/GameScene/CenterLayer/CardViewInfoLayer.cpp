/*
 * Builds the card picture and all three tabs as the layout loads, then fills them from card_type_
 * once the viewer has entered the stage, so the type has to be set before that. Changing tabs only
 * switches visibility; nothing is rebuilt or read again. A part that could not be built stays null
 * and is skipped when filling and switching.
 */
#include "GameScene/CenterLayer/CardViewInfoLayer.h"

namespace {

// Builds a tab from the layout file of its class's name, adds it to the
// host with its visibility; null (and the reader's error) without a file.
template <class T>
lumen::RefPtr<T> addTab(lumen::Node* host, const char* name, bool shown) {
    T* tab = T::createCCBNodeAndAnmitionmanage(name, name);
    if (tab != nullptr) {
        tab->setVisible(shown);
        // Without a host the tab is still returned, but it is not part of the scene.
        if (host != nullptr) host->addChild(tab);
    }
    return lumen::RefPtr<T>(tab);
}

void showTab(lumen::Node* tab, bool shown) {
    if (tab != nullptr) tab->setVisible(shown);
}

}  // namespace

CardViewInfoLayer::~CardViewInfoLayer() = default;

void CardViewInfoLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    view_card_ = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
    if (view_card_ && team_card_node_) team_card_node_->addChild(view_card_.get());
    // Just the nature tab starts visible, which matches the state changeView(kNatureTab) would
    // leave.
    nature_tab_ = addTab<NewViewNatureLayer>(m_pLayer_.get(), "NewViewNatureLayer", true);
    skill_tab_ = addTab<NewViewSkillLayer>(m_pLayer_.get(), "NewViewSkillLayer", false);
    union_tab_ = addTab<ViewUnionLayer>(m_pLayer_.get(), "ViewUnionLayer", false);
}

void CardViewInfoLayer::onEnterDone() {
    LayoutNode::onEnterDone();
    if (view_card_) {
        // The type goes in before upload_value(), which draws from it; the three tabs below follow
        // the same order.
        view_card_->set_card_type(card_type_);
        view_card_->upload_value();
    }
    if (nature_tab_) {
        nature_tab_->set_card_type(card_type_);
        nature_tab_->upload_value();
    }
    if (skill_tab_) {
        skill_tab_->set_card_type(card_type_);
        skill_tab_->upload_value();
    }
    if (union_tab_) {
        union_tab_->set_card_type(card_type_);
        union_tab_->upload_value();
    }
}

void CardViewInfoLayer::changeView(int tab) {
    // Without this test an unknown number such as 0 would fail all three comparisons below and
    // hide every tab.
    if (tab != kNatureTab && tab != kSkillTab && tab != kUnionTab) return;
    showTab(nature_tab_.get(), tab == kNatureTab);
    showTab(skill_tab_.get(), tab == kSkillTab);
    showTab(union_tab_.get(), tab == kUnionTab);
}

void CardViewInfoLayer::on_nature_click(lumen::Ref*, unsigned) { changeView(kNatureTab); }
void CardViewInfoLayer::on_skill_click(lumen::Ref*, unsigned) { changeView(kSkillTab); }
void CardViewInfoLayer::on_union_click(lumen::Ref*, unsigned) { changeView(kUnionTab); }
void CardViewInfoLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

bool CardViewInfoLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("m_pLayer", lumen::Layer, m_pLayer_);
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    return true;
}

lumen::SEL_Control CardViewInfoLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_skill_click", CardViewInfoLayer::on_skill_click);
    LAYOUT_HANDLER("on_nature_click", CardViewInfoLayer::on_nature_click);
    LAYOUT_HANDLER("on_union_click", CardViewInfoLayer::on_union_click);
    LAYOUT_HANDLER("on_back_click", CardViewInfoLayer::on_back_click);
    return nullptr;
}
