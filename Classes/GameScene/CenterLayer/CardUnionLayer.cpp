#include "GameScene/CenterLayer/CardUnionLayer.h"

#include "GameLayer.h"
#include "GameScene/CenterLayer/CardNatureLayer.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/TeamLayer.h"

namespace {

constexpr const char* kNatureFile = "CardNatureLayer";
constexpr const char* kSkillFile = "CardSkillLayer";
constexpr const char* kCardListFile = "CardSelectLayer";
constexpr const char* kTeamFile = "TeamLayer";

}  // namespace

CardUnionLayer::~CardUnionLayer() = default;

int CardUnionLayer::viewedQuality() const { return card_object_ ? card_object_->quality() : 0; }

void CardUnionLayer::upload_value() {
    if (!card_object_) return;
    set_table_list(unionIdsOf(card_object_->get_union_config()));
    reloadList();
}

template <class Page>
void CardUnionLayer::openDetailPage(const char* file) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    Page* page = Page::createCCBNodeAndAnmitionmanage(file, file);
    LM_GUARD(page != nullptr);
    page->set_card_object(card_object_.get());
    if (return_layer_ == E_RETURN_TEAM) page->setReturnLayer(E_RETURN_TEAM);
    game->replayerLayer(page, kDetailPageZ);
}

void CardUnionLayer::on_nature_click(lumen::Ref*, unsigned) { openDetailPage<CardNatureLayer>(kNatureFile); }
void CardUnionLayer::on_skill_click(lumen::Ref*, unsigned) { openDetailPage<CardSkillLayer>(kSkillFile); }
// This page is the union page.
void CardUnionLayer::on_union_click(lumen::Ref*, unsigned) {}

void CardUnionLayer::on_back_click(lumen::Ref*, unsigned) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    switch (return_layer_) {
        case E_RETURN_CARD_LIST:
            game->replayerLayer(CardSelectLayer::createCCBNodeAndAnmitionmanage(kCardListFile, kCardListFile),
                                kBackPageZ);
            break;
        case E_RETURN_TEAM: {
            TeamLayer* team = TeamLayer::createCCBNodeAndAnmitionmanage(kTeamFile, kTeamFile);
            LM_GUARD(team != nullptr);
            team->set_return_card_id(get_card_id());
            game->replayerLayer(team, kBackPageZ);
            break;
        }
        default: break;
    }
}

bool CardUnionLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control CardUnionLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_nature_click", CardUnionLayer::on_nature_click);
    LAYOUT_HANDLER("on_skill_click", CardUnionLayer::on_skill_click);
    LAYOUT_HANDLER("on_union_click", CardUnionLayer::on_union_click);
    LAYOUT_HANDLER("on_back_click", CardUnionLayer::on_back_click);
    return nullptr;
}

void CardUnionLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    if (table_node_) buildHiddenTable(table_node_.get());
}

void CardUnionLayer::onTimelineDone(const std::string&) {
    if (table_node_ && tableView() != nullptr) showTableAt(table_node_.get());
}

void CardUnionLayer::onEnter() {
    UnionListScreen::onEnter();
    upload_value();
}
