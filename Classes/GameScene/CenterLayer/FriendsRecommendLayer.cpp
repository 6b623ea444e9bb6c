/*
 * Asks FriendsLogic for recommended players on entering and on each click for more, or for players
 * by name with the text of the search box. No query hands rows back here: the base page refills
 * its list when the observed notification comes. The search box is built only once the layout has
 * been read, because it copies its size and place from input_node.
 */
#include "GameScene/CenterLayer/FriendsRecommendLayer.h"

#include "engine/scene/NinePatch.h"

bool FriendsRecommendLayer::init() {
    if (!FriendsSubPage::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    // Remembers whether the sheet was really loaded, so that the destructor unloads it only to
    // match a load that succeeded.
    sheet_loaded_ = engine != nullptr && engine->frames().loadSheet(kSheet);
    return true;
}

FriendsRecommendLayer::~FriendsRecommendLayer() {
    if (!sheet_loaded_) return;
    if (lumen::Engine* engine = lumen::Engine::current()) engine->frames().unloadSheet(kSheet);
}

void FriendsRecommendLayer::enterPage() {
    // Listening starts before the query goes out, so even a notification posted during the call
    // reaches the page.
    observe();
    FriendsLogic::share()->query_recommend_add_friend();
}

void FriendsRecommendLayer::on_search_click(lumen::Ref*, unsigned) {
    LM_GUARD(search_box_ != nullptr);
    FriendsLogic::share()->query_relation_role_by_name(search_box_->text());
}

void FriendsRecommendLayer::on_query_more_click(lumen::Ref*, unsigned) {
    FriendsLogic::share()->query_recommend_add_friend();
}

void FriendsRecommendLayer::editBegan(lumen::EditBox*) { placeBox(); }

void FriendsRecommendLayer::editEnded(lumen::EditBox*) { placeBox(); }

void FriendsRecommendLayer::placeBox() {
    // Both edit callbacks end here, which puts the box back over input_node whatever moved it
    // meanwhile.
    if (search_box_ != nullptr && input_node_) search_box_->setPosition(input_node_->position());
}

bool FriendsRecommendLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("input_node", lumen::Label, input_node_);
    return FriendsSubPage::assignMember(target, name, node);
}

lumen::SEL_Control FriendsRecommendLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_search_click", FriendsRecommendLayer::on_search_click);
    LAYOUT_HANDLER("on_query_more_click", FriendsRecommendLayer::on_query_more_click);
    return FriendsSubPage::resolveButtonHandler(target, name);
}

void FriendsRecommendLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    FriendsSubPage::onNodeLoaded(node, loader);
    // Without a placed input_node no box is made; search_box_ then stays null and a search click
    // stops at its guard.
    if (!input_node_ || input_node_->parent() == nullptr) return;
    search_box_ = lumen::EditBox::create(input_node_->fixedSize(), lumen::NinePatch::createWithFrameName(kBoxFrame));
    search_box_->setDelegate(this);
    // The position now means the box's anchor point, so with input_node's anchor and size the box
    // covers it exactly.
    search_box_->setIgnoresAnchorForPosition(false);
    search_box_->setAnchor(input_node_->anchor());
    search_box_->setPosition(input_node_->position());
    input_node_->parent()->addChild(search_box_);
}
