/*
 * Shows one card with its six nature levels and turns button presses into popups, page swaps or an
 * upgrade request. The layout binds its nodes first, then onNodeLoaded hangs the card picture, and
 * onEnter registers for upgrade replies and card list changes before it refreshes the held card
 * and draws. After that, a card list change refreshes and redraws again, while an upgrade reply
 * shows feedback without calling upload_value. onExit takes back both registrations, so each stay
 * on stage starts with a fresh pair.
 */
#include "GameScene/CenterLayer/CardNatureLayer.h"

#include <cstdio>

#include "ControllScene/GuideTags.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/CardEquipLayer.h"
#include "GameScene/CenterLayer/CardNatures.h"
#include "GameScene/CenterLayer/CardPageTabs.h"
#include "GameScene/CenterLayer/CardPopupUtil.h"
#include "GameScene/CenterLayer/CardQualityLayer.h"
#include "GameScene/CenterLayer/CardSkillLayer.h"
#include "GameScene/CenterLayer/CardUnionLayer.h"
#include "GameScene/CenterLayer/CardUpgradeLayer.h"
#include "GameScene/CenterLayer/UpgradeNatureLayer.h"
#include "NotificationNames.h"
#include "PoCpp/card_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/RequestManager.h"
#include "engine/core/Engine.h"

CardNatureLayer::~CardNatureLayer() = default;

// The precision in "%.2d" pads with zeros and never cuts: 0 gives "00", 7 gives "07" and 123 stays
// "123". Sixteen chars hold any 32-bit int with its sign and terminator.
std::string CardNatureLayer::levelText(int level) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2d", level);
    return text;
}

// Runs on entering the stage and after each card list change. Without a card it returns early, so
// whatever was drawn before stays on the page.
void CardNatureLayer::upload_value() {
    card_pObject* card = card_.get();
    if (card == nullptr) return;
    // Null when the picture's layout could not be built; the figures and nature levels are still
    // drawn then.
    if (view_card_) {
        view_card_->set_card_type(card->get_card_type());
        view_card_->upload_value();
    }
    figures_.draw(card);
    // Natures count from 1 but the labels from 0, so nature 6 is written to nature_ttf_[5].
    for (int n = 1; n <= kNatures; ++n) {
        CardPopupUtil::showText(nature_ttf_[static_cast<size_t>(n - 1)].get(),
                                levelText(CardNatures::level(*card, n)).c_str());
    }
}

// Builds the popup for the held card; a number outside 1..6 is dropped before anything is created.
// The card and nature go in before the popup joins the page, so both are there when it enters the
// stage.
void CardNatureLayer::openNature(int nature) {
    card_pObject* card = card_.get();
    if (card == nullptr || !CardNatures::isNature(nature)) return;
    UpgradeNatureLayer* popup =
        UpgradeNatureLayer::createCCBNodeAndAnmitionmanage(UpgradeNatureLayer::kFile, UpgradeNatureLayer::kFile);
    LM_GUARD(popup != nullptr);
    popup->set_card_object(card);
    popup->set_nature_index(nature);
    // The newbie guide finds the first nature's popup by its tag.
    if (nature == 1) popup->setTag(kGuideTargetTag);
    // The popup must be a direct child of this page: hasNaturePopup looks at direct children to
    // decide who shows an upgrade reply.
    addChild(popup, kNaturePopupZ);
}

void CardNatureLayer::on_select_nature1_click(lumen::Ref*, unsigned) { openNature(1); }
void CardNatureLayer::on_select_nature2_click(lumen::Ref*, unsigned) { openNature(2); }
void CardNatureLayer::on_select_nature3_click(lumen::Ref*, unsigned) { openNature(3); }
void CardNatureLayer::on_select_nature4_click(lumen::Ref*, unsigned) { openNature(4); }
void CardNatureLayer::on_select_nature5_click(lumen::Ref*, unsigned) { openNature(5); }
void CardNatureLayer::on_select_nature6_click(lumen::Ref*, unsigned) { openNature(6); }

void CardNatureLayer::on_quality_click(lumen::Ref*, unsigned) {
    card_pObject* card = card_.get();
    if (card == nullptr) return;
    CardQualityLayer* popup =
        CardQualityLayer::createCCBNodeAndAnmitionmanage(CardQualityLayer::kFile, CardQualityLayer::kFile);
    LM_GUARD(popup != nullptr);
    popup->setTag(kCardQualityTag);
    popup->setCard(card);
    // This popup lies on the page itself, unlike the level-up popup, which goes on the in-game
    // root.
    addChild(popup);
}

// The popup's parent is the in-game root, not this page, so the root is checked along with the
// card before anything is built.
void CardNatureLayer::on_uplevel_click(lumen::Ref*, unsigned) {
    card_pObject* card = card_.get();
    GameLayer* game = GameLayer::shareScene();
    if (card == nullptr || game == nullptr) return;
    CardUpgradeLayer* popup =
        CardUpgradeLayer::createCCBNodeAndAnmitionmanage(CardUpgradeLayer::kFile, CardUpgradeLayer::kFile);
    LM_GUARD(popup != nullptr);
    popup->setCard(card);
    game->addChild(popup, kUpgradePopupZ);
}

void CardNatureLayer::on_skill_click(lumen::Ref*, unsigned) {
    // The return layer travels with the card, so a player who came from the formation screen can
    // still get back there after switching tabs.
    CardPageTabs::open<CardSkillLayer>(CardSkillLayer::kFile, card_.get(), return_layer_);
}

void CardNatureLayer::on_union_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardUnionLayer>("CardUnionLayer", card_.get(), return_layer_);
}

void CardNatureLayer::on_equip_click(lumen::Ref*, unsigned) {
    CardPageTabs::open<CardEquipLayer>("CardEquipLayer", card_.get(), return_layer_);
}

void CardNatureLayer::on_upgard_nature_click(lumen::Ref*, unsigned) {
    // The page's own index is 0 unless a screen sets it, and 0 is no nature:
    // the popup's button is the one that upgrades.
    if (card_.get() == nullptr || !CardNatures::isNature(select_index_)) return;
    // The request carries the card's id and a nature of 1..6; process_upgrade_card_nature is the
    // handler registered for this action.
    ActionManage::shareManager()->action_send_logic_upgrade_card_nature(card_.id(), select_index_);
}

void CardNatureLayer::on_back_click(lumen::Ref*, unsigned) {
    // The card list comes in at the same depth as the detail pages (4); the card id matters when
    // the way back is the formation screen.
    CardPageTabs::back(card_.id(), return_layer_, CardPageTabs::kPageZ);
}

// Recognises the popup by its type rather than its tag, since openNature tags just the first
// nature's popup.
bool CardNatureLayer::hasNaturePopup() const {
    for (lumen::Node* child : children()) {
        if (dynamic_cast<UpgradeNatureLayer*>(child) != nullptr) return true;
    }
    return false;
}

void CardNatureLayer::process_upgrade_card_nature(lumen::Ref*, lumen::Ref* result) {
    // An open nature popup shows the reply itself: one alert or one effect per reply.
    if (hasNaturePopup()) return;
    CardPopupUtil::showReply(this, result, kUpgradeEffect);
}

void CardNatureLayer::on_card_list_change_callback(lumen::Ref*) {
    // Refresh comes first because upload_value draws whatever card the holder has at that moment.
    card_.refresh();
    upload_value();
}

void CardNatureLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The picture needs its parent node, which assignMember must have bound by now.
    LM_GUARD(team_card_node_ != nullptr);
    view_card_ = ViewCard::createCCBNodeAndAnmitionmanage("ViewCard", "ViewCard");
    if (view_card_) team_card_node_->addChild(view_card_.get());
}

void CardNatureLayer::onEnter() {
    LayoutNode::onEnter();
    ActionManage::shareManager()->register_target_action_upgrade_card_nature(
        this, sinvocation_selector(CardNatureLayer::process_upgrade_card_nature));
    // Paired with the removal in onExit under the same name; without that, the page would stay
    // registered after leaving the stage.
    lumen::Engine::current()->notifications().addObserver(
        this, notification_selector(CardNatureLayer::on_card_list_change_callback), ROLE_CARD_LIST_CHANGE);
    // List changes posted while the page was off stage were not observed here, so the card is
    // refreshed before the first draw.
    card_.refresh();
    upload_value();
}

void CardNatureLayer::onExit() {
    // The engine may already be gone when the page leaves, and then there is no notification
    // centre to unregister from.
    if (lumen::Engine* engine = lumen::Engine::current()) {
        engine->notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    }
    // Drops the upgrade reply registration made in onEnter, so a late reply is not delivered to a
    // page that has left.
    RequestManager::removeTargetEverywhere(this);
    LayoutNode::onExit();
}

bool CardNatureLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The shared card figures get the first look at each name; what they take does not reach the
    // bindings below.
    if (figures_.assignMember(name, node)) return true;
    LAYOUT_MEMBER("team_card_node", lumen::Node, team_card_node_);
    LAYOUT_MEMBER("nature1_ttf", lumen::Label, nature_ttf_[0]);
    LAYOUT_MEMBER("nature2_ttf", lumen::Label, nature_ttf_[1]);
    LAYOUT_MEMBER("nature3_ttf", lumen::Label, nature_ttf_[2]);
    LAYOUT_MEMBER("nature4_ttf", lumen::Label, nature_ttf_[3]);
    LAYOUT_MEMBER("nature5_ttf", lumen::Label, nature_ttf_[4]);
    LAYOUT_MEMBER("nature6_ttf", lumen::Label, nature_ttf_[5]);
    LAYOUT_MEMBER("quality_btn", lumen::Button, quality_btn_);
    LAYOUT_MEMBER("nature_1_btn", lumen::Button, nature_1_btn_);
    return true;
}

lumen::SEL_Control CardNatureLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_select_nature1_click", CardNatureLayer::on_select_nature1_click);
    LAYOUT_HANDLER("on_select_nature2_click", CardNatureLayer::on_select_nature2_click);
    LAYOUT_HANDLER("on_select_nature3_click", CardNatureLayer::on_select_nature3_click);
    LAYOUT_HANDLER("on_select_nature4_click", CardNatureLayer::on_select_nature4_click);
    LAYOUT_HANDLER("on_select_nature5_click", CardNatureLayer::on_select_nature5_click);
    LAYOUT_HANDLER("on_select_nature6_click", CardNatureLayer::on_select_nature6_click);
    LAYOUT_HANDLER("on_quality_click", CardNatureLayer::on_quality_click);
    LAYOUT_HANDLER("on_uplevel_click", CardNatureLayer::on_uplevel_click);
    LAYOUT_HANDLER("on_skill_click", CardNatureLayer::on_skill_click);
    LAYOUT_HANDLER("on_union_click", CardNatureLayer::on_union_click);
    LAYOUT_HANDLER("on_equip_click", CardNatureLayer::on_equip_click);
    LAYOUT_HANDLER("on_upgard_nature_click", CardNatureLayer::on_upgard_nature_click);
    LAYOUT_HANDLER("on_back_click", CardNatureLayer::on_back_click);
    // A button name without an entry above gets no handler.
    return nullptr;
}
