/*
 * Runs the home page: its buildings open other pages, and its holders receive small entry nodes
 * when the layout loads. Most button handlers pass their event to releasedOn, which drives the
 * press highlight and tells when a click is complete; openPage then replaces the in-game root's
 * page. Entering the stage registers the observers, refreshes the page and its locks, and asks for
 * the world-boss info. That answer returns as a notification to setWorldBossObj, which may lay the
 * reward popup over the page. Leaving the stage removes the observers.
 */
#include "GameScene/HomePageLayer.h"

#include <initializer_list>

#include "Alert/AlertOneButtonNode.h"
#include "ControllScene/GuideTags.h"
#include "GameData/FunctionLock.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/BattlePassLevelLayer.h"
#include "GameScene/CenterLayer/BlessingLayer.h"
#include "GameScene/CenterLayer/CardInheritLayer.h"
#include "GameScene/CenterLayer/CardSelectLayer.h"
#include "GameScene/CenterLayer/FriendsLayer.h"
#include "GameScene/CenterLayer/HandBookLayer.h"
#include "GameScene/CenterLayer/IndianaLayer.h"
#include "GameScene/CenterLayer/ItemListLayer.h"
#include "GameScene/CenterLayer/LoginAwardNode.h"
#include "GameScene/CenterLayer/MailLayer.h"
#include "GameScene/CenterLayer/OnlineAwardNode.h"
#include "GameScene/CenterLayer/RankLayer.h"
#include "GameScene/CenterLayer/RoadToVictory/RoadToVictoryNode.h"
#include "GameScene/CenterLayer/UnionSkillLayer.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossNode.h"
#include "GameScene/CenterLayer/WorldBoss/WorldBossReward.h"
#include "Logic/RoleLogic.h"
#include "Logic/TaskLogic.h"
#include "Logic/WorldBossLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "ServiceBaseLib/CLogicService.h"
#include "engine/base/Array.h"
#include "engine/core/Engine.h"

namespace {

// Builds a page from its layout and makes it the in-game root's page.
template <class Page>
void openPage(const char* file, const char* className, int z) {
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    game->replayerLayer(Page::createCCBNodeAndAnmitionmanage(file, className), z);
}

// Builds an entry node from its layout into the middle of its holder.
template <class Entry>
void placeEntry(const char* file, lumen::Node* holder) {
    // The entry is optional: without a holder, or when its layout cannot be read, the page simply
    // goes without it.
    LM_GUARD(holder != nullptr);
    Entry* entry = Entry::createCCBNodeAndAnmitionmanage(file, file);
    if (entry == nullptr) return;
    // The entry's position is in the holder's own space, so half the size is its middle: a holder
    // of 100 by 60 puts it at (50, 30).
    const lumen::Size size = holder->contentSize();
    entry->setPosition(size.width / 2, size.height / 2);
    holder->addChild(entry);
}

// Shows or hides a locked building's art and turns its button on or off.
void applyLock(E_Function function, std::initializer_list<lumen::Node*> art, lumen::Button* button) {
    // Both outcomes are written each time, so a function unlocked since the last call gets its art
    // and its button back.
    const bool locked = FunctionLock::isFunctionLock(function);
    for (lumen::Node* node : art) {
        // A list may contain nodes the layout did not bind, so each is checked.
        if (node != nullptr) node->setVisible(!locked);
    }
    if (button != nullptr) button->setEnabled(!locked);
}

lumen::NotificationCenter& notifications() { return lumen::Engine::current()->notifications(); }

}  // namespace

HomePageLayer::~HomePageLayer() = default;

void HomePageLayer::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // The holders must already be bound by assignMember at this point, or placeEntry has nowhere
    // to put the entries.
    placeEntry<OnlineAwardNode>("OnlineAwardNode", online_award_node_.get());
    placeEntry<WorldBossNode>("WorldBossNode", m_pWorldBossNode_.get());
    placeEntry<RoadToVictoryNode>("RoadToVictoryNode", m_pRoadToVictoryNode_.get());
    placeEntry<LoginAwardNode>("LoginAwardNode", _continue_login_node_.get());
}

void HomePageLayer::onEnter() {
    LayoutNode::onEnter();
    // Both observers are registered before action_world_boss is called at the end, so even an
    // answer posted at once reaches this page.
    notifications().addObserver(this, notification_selector(HomePageLayer::on_card_list_change_callback),
                                ROLE_CARD_LIST_CHANGE);
    notifications().addObserver(this, notification_selector(HomePageLayer::setWorldBossObj), WORLD_BOSS_INFO_CALLBACK);
    pressOpenAlert();
    TaskLogic* tasks = TaskLogic::share();
    tasks->init();
    tasks->query_task_completed_count();
    upload_value();
    setFunctionLock();
    WorldBossLogic::share()->action_world_boss();
}

void HomePageLayer::onExit() {
    // Removes the same two names onEnter added. A name added there and forgotten here would leave
    // the notification centre calling a page that is off the stage.
    notifications().removeObserver(this, ROLE_CARD_LIST_CHANGE);
    notifications().removeObserver(this, WORLD_BOSS_INFO_CALLBACK);
    LayoutNode::onExit();
}

void HomePageLayer::pressOpenAlert() {
    MainScene* root = MainScene::shareScene();
    // The cast gives null both when nothing has the tag and when the tagged node is another kind
    // of alert, and then nothing is pressed.
    auto* alert = root != nullptr ? dynamic_cast<AlertOneButtonNode*>(root->childByTag(kOpenAlertTag)) : nullptr;
    // An alert whose delegate is the logic service stays open for the player; one with another
    // delegate, or with none, is pressed.
    if (alert == nullptr || dynamic_cast<CLogicService*>(alert->getDelegate()) != nullptr) return;
    // Goes through the alert's own click handler, as if the player had released its button, so
    // whatever that click does still happens.
    alert->on_one_button_click(alert->button(), lumen::kUpInside);
}

// Returns true for a release inside the button and for no other event, so callers can act on the
// result directly. Pressing, dragging off, dragging back and releasing shows the highlight, hides
// it, shows it, then hides it and returns true; releasing outside opens nothing. A missing
// highlight does not stop the click.
bool HomePageLayer::releasedOn(lumen::Sprite* highlight, unsigned event) {
    switch (event) {
        case lumen::kTouchDown:
        case lumen::kDragInside:
            if (highlight != nullptr) highlight->setVisible(true);
            return false;
        case lumen::kDragOutside:
        case lumen::kUpOutside:
            if (highlight != nullptr) highlight->setVisible(false);
            return false;
        case lumen::kUpInside:
            if (highlight != nullptr) highlight->setVisible(false);
            return true;
        default: return false;
    }
}

void HomePageLayer::on_jingling_click(lumen::Ref*, unsigned event) {
    // The card list has a depth of its own, while the building pages below share kBuildingPageZ.
    if (releasedOn(m_pJingLing_.get(), event))
        openPage<CardSelectLayer>("CardSelectLayer", "CardSelectLayer", kCardListZ);
}

void HomePageLayer::on_chuangcheng_click(lumen::Ref*, unsigned event) {
    // Returning early keeps the guide query to one per completed click; otherwise each press and
    // drag event would send it too.
    if (!releasedOn(m_pHeChengShi_.get(), event)) return;
    RoleLogic::share()->query_new_guide_value();
    openPage<CardInheritLayer>("CardInheritLayer", "CardInheritLayer", kBuildingPageZ);
}

void HomePageLayer::on_chuangguang_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pDaoGuan_.get(), event))
        openPage<BattlePassLevelLayer>("BattlePassLevelLayer", "BattlePassLevelLayer", kBuildingPageZ);
}

void HomePageLayer::on_jinjichang_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pJingJiChang_.get(), event)) openPage<RankLayer>("RankLayer", "RankLayer", kBuildingPageZ);
}

void HomePageLayer::on_beibao_click(lumen::Ref*, unsigned event) {
    // The layout file and the class name differ here, which is why openPage takes both.
    if (releasedOn(m_pCangKu_.get(), event)) openPage<ItemListLayer>("ItemLayer", "ItemListLayer", kBuildingPageZ);
}

void HomePageLayer::on_tujian_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pTuJian_.get(), event)) openPage<HandBookLayer>("HandBookLayer", "HandBookLayer", kBuildingPageZ);
}

void HomePageLayer::on_shejiao_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pSheJiao_.get(), event)) openPage<FriendsLayer>("FriendsLayer", "FriendsLayer", kBuildingPageZ);
}

void HomePageLayer::on_zuheji_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pYanJiuSuo_.get(), event))
        openPage<UnionSkillLayer>("UnionSkillLayer", "UnionSkillLayer", kBuildingPageZ);
}

void HomePageLayer::on_duobao_click(lumen::Ref*, unsigned event) {
    if (releasedOn(m_pDuoBao_.get(), event)) openPage<IndianaLayer>("IndianaLayer", "IndianaLayer", kBuildingPageZ);
}

// The events and the settings buttons open on whichever event they are bound to.
void HomePageLayer::on_huodong_click(lumen::Ref*, unsigned) {
    openPage<BlessingLayer>("BlessingLayer", "BlessingLayer", kBuildingPageZ);
}

void HomePageLayer::on_shezhi_click(lumen::Ref*, unsigned) {
    // Opened at the root's ordinary page depth, not at that of the building pages.
    openPage<MailLayer>("MailLayer", "MailLayer", GameLayer::kPageZ);
}

void HomePageLayer::setFunctionLock() {
    // The function names and the node names do not match: Snatch governs the Indiana nodes, Tower
    // the BattlePass nodes and Arena the Rank nodes. As onEnter calls this, the locks are read
    // again on each return to the page.
    applyLock(E_Function_Snatch, {m_pIndianaBg_.get(), m_pIndianaLabel_.get()}, m_pIndiana_.get());
    applyLock(E_Function_Tower, {m_pBattlePassBg_.get(), m_pBattlePassLabel_.get()}, m_pBattlePassBtn_.get());
    applyLock(E_Function_Arena, {m_pRankBg_.get(), m_pRankLabel_.get(), m_pRankParticle_.get()}, m_pRankBtn_.get());
}

void HomePageLayer::setWorldBossObj(lumen::Ref* object) {
    auto* bosses = lumen::as<lumen::Array>(object);
    // An empty answer keeps the boss already held.
    if (bosses == nullptr || bosses->count() == 0) return;
    // Only the first boss of the list is used. If it is not a boss row the held boss becomes null,
    // and the check below ends the call.
    set_world_boss_obj(lumen::as<world_boss_object>(bosses->at(0)));
    WorldBossLogic* logic = WorldBossLogic::share();
    lumen::Array* results = logic->get_world_boss_reuslt_list();
    // The results serve just as a sign that a fight is waiting to be shown; the popup is handed
    // the boss, not the results.
    if (get_world_boss_obj() == nullptr || results == nullptr || results->count() == 0) return;
    GameLayer* game = GameLayer::shareScene();
    LM_GUARD(game != nullptr);
    WorldBossReward* reward = WorldBossReward::createCCBNodeAndAnmitionmanage("WorldBossReward", "WorldBossReward");
    // Returning here, or at the checks above, leaves the results in place, so the next world-boss
    // info tries again.
    if (reward == nullptr) return;
    // Must come before addChild, because the popup asks for this boss's awards as it enters the
    // stage.
    reward->set_world_boss_obj(get_world_boss_obj());
    game->addChild(reward, kWorldBossRewardZ);
    // Shown once per batch: the next world-boss info finds none waiting.
    logic->set_world_boss_reuslt_list(lumen::Array::create());
}

void HomePageLayer::on_card_list_change_callback(lumen::Ref*) { upload_value(); }

bool HomePageLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The nine sprites from here to m_pJingLing are the press highlights that the click handlers
    // give to releasedOn.
    LAYOUT_MEMBER("m_pDuoBao", lumen::Sprite, m_pDuoBao_);
    LAYOUT_MEMBER("m_pCangKu", lumen::Sprite, m_pCangKu_);
    LAYOUT_MEMBER("m_pHeChengShi", lumen::Sprite, m_pHeChengShi_);
    LAYOUT_MEMBER("m_pJingJiChang", lumen::Sprite, m_pJingJiChang_);
    LAYOUT_MEMBER("m_pTuJian", lumen::Sprite, m_pTuJian_);
    LAYOUT_MEMBER("m_pSheJiao", lumen::Sprite, m_pSheJiao_);
    LAYOUT_MEMBER("m_pDaoGuan", lumen::Sprite, m_pDaoGuan_);
    LAYOUT_MEMBER("m_pYanJiuSuo", lumen::Sprite, m_pYanJiuSuo_);
    LAYOUT_MEMBER("m_pJingLing", lumen::Sprite, m_pJingLing_);
    // From here to m_pRankParticle is the art setFunctionLock hides while a building is locked;
    // the three buttons after it are the ones it turns off.
    LAYOUT_MEMBER("m_pRankBg", lumen::Sprite, m_pRankBg_);
    LAYOUT_MEMBER("m_pIndianaBg", lumen::Sprite, m_pIndianaBg_);
    LAYOUT_MEMBER("m_pBattlePassBg", lumen::Sprite, m_pBattlePassBg_);
    LAYOUT_MEMBER("m_pRankLabel", lumen::Sprite, m_pRankLabel_);
    LAYOUT_MEMBER("m_pIndianaLabel", lumen::Sprite, m_pIndianaLabel_);
    LAYOUT_MEMBER("m_pBattlePassLabel", lumen::Sprite, m_pBattlePassLabel_);
    LAYOUT_MEMBER("m_pRankParticle", lumen::ParticleNode, m_pRankParticle_);
    LAYOUT_MEMBER("m_pRankBtn", lumen::Button, m_pRankBtn_);
    LAYOUT_MEMBER("m_pIndiana", lumen::Button, m_pIndiana_);
    LAYOUT_MEMBER("m_pBattlePassBtn", lumen::Button, m_pBattlePassBtn_);
    LAYOUT_MEMBER("item_btn", lumen::Button, item_btn_);
    LAYOUT_MEMBER("union_btn", lumen::Button, union_btn_);
    LAYOUT_MEMBER("card_btn", lumen::Button, card_btn_);
    // These four are the empty holders onNodeLoaded fills with entry nodes.
    LAYOUT_MEMBER("online_award_node", lumen::Node, online_award_node_);
    LAYOUT_MEMBER("m_pWorldBossNode", lumen::Node, m_pWorldBossNode_);
    LAYOUT_MEMBER("m_pRoadToVictoryNode", lumen::Node, m_pRoadToVictoryNode_);
    LAYOUT_MEMBER("_continue_login_node", lumen::Node, _continue_login_node_);
    return true;
}

lumen::SEL_Control HomePageLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    // The layout's buttons find their handlers through these strings, so renaming a method must
    // leave its string unchanged. A name not listed resolves to null.
    LAYOUT_HANDLER("on_jingling_click", HomePageLayer::on_jingling_click);
    LAYOUT_HANDLER("on_chuangcheng_click", HomePageLayer::on_chuangcheng_click);
    LAYOUT_HANDLER("on_chuangguang_click", HomePageLayer::on_chuangguang_click);
    LAYOUT_HANDLER("on_jinjichang_click", HomePageLayer::on_jinjichang_click);
    LAYOUT_HANDLER("on_beibao_click", HomePageLayer::on_beibao_click);
    LAYOUT_HANDLER("on_tujian_click", HomePageLayer::on_tujian_click);
    LAYOUT_HANDLER("on_shejiao_click", HomePageLayer::on_shejiao_click);
    LAYOUT_HANDLER("on_zuheji_click", HomePageLayer::on_zuheji_click);
    LAYOUT_HANDLER("on_huodong_click", HomePageLayer::on_huodong_click);
    LAYOUT_HANDLER("on_shezhi_click", HomePageLayer::on_shezhi_click);
    LAYOUT_HANDLER("on_duobao_click", HomePageLayer::on_duobao_click);
    return nullptr;
}
