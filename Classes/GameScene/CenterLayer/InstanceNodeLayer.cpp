/*
 * Shows one section of a chapter at three difficulties, with rewards, locks and a preview of the
 * drops, and starts battles and sweeps from it. onEnter registers the observers, asks for the
 * completion counts and fills the screen through upload_value; later notifications update the
 * remaining tries or close the layer. Difficulty d lives in groups_[d - 1], and nodeRow finds its
 * table row from section_id_. The section, chapter and completed level therefore have to be set
 * before the layer enters.
 */
#include "GameScene/CenterLayer/InstanceNodeLayer.h"

#include "GameData/BattleConfig.h"
#include "GameData/CardConfig.h"
#include "GameData/ItemConfig.h"
#include "GameData/LoadConfig.h"
#include "GameScene/CenterLayer/DropNode.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/InvideInTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "Logic/BattleCopyLogic.h"
#include "Logic/IndianaLogic.h"
#include "NotificationNames.h"
#include "ObservedNotifications.h"
#include "Util/NodexUtil.h"
#include "WarScene/DropRewardIcon.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Integer.h"
#include "engine/ui/TableView.h"

namespace {

// onEnter and onExit both use this table, so what is observed and what is removed stay the same.
const ObservedNotification kObserved[] = {
    {INDIANALOGIC_BATTLE_INFO_NOTIFICATION, notification_selector(InstanceNodeLayer::process_query_in_battle)},
    {QUERY_BATTLE_COPY_NODE_LOG_LIST_NOTIFICATION,
     notification_selector(InstanceNodeLayer::process_query_activity_count)},
};

// The preview's lists, shown in this order; a drop object type is shown
// once per list.
enum DropList { kSpecialItems, kRareCards, kPieces, kTargetItems, kDropLists, kNotShown = kDropLists };

// Items 39 to 41 are previewed whatever their use.
constexpr int kFirstSpecialItem = 39;
constexpr int kLastSpecialItem = 41;
// Cards are previewed above this quality.
constexpr int kPreviewedCardQuality = 5;
// Other items are previewed when they are used on this target.
constexpr int kPreviewedUsageTarget = 2;

// Picks the preview list for one drop. A card of quality 6 goes to kRareCards and one of quality 5
// is not shown; a card or item missing from its table is not shown either. kNotShown equals the
// number of lists, so it is no valid index and the caller has to test for it first.
DropList listOf(drop_objectObject* drop) {
    const int object = drop->getdrop_object_object_type();
    switch (drop->getdrop_object_drop_type()) {
        case DropRewardIcon::kPiece: return kPieces;
        case DropRewardIcon::kCard: {
            card_typeObject* card = CardConfig::shareConfig()->query_card_type_config_card_id(object);
            return card != nullptr && card->getcard_type_quality() > kPreviewedCardQuality ? kRareCards : kNotShown;
        }
        case DropRewardIcon::kItem: {
            // Tested before the table lookup, so item 40 is listed without its usage target being
            // read.
            if (object >= kFirstSpecialItem && object <= kLastSpecialItem) return kSpecialItems;
            item_typeObject* item = LoadConfig::load_item_config(object);
            return item != nullptr && item->getitem_type_usage_target() == kPreviewedUsageTarget ? kTargetItems
                                                                                                 : kNotShown;
        }
        default: return kNotShown;
    }
}

// Comparing the object type alone is enough, because each list is filled from a single drop type.
bool holdsObjectType(lumen::Array* list, int object) {
    for (lumen::Ref* entry : *list) {
        auto* drop = lumen::as<drop_objectObject>(entry);
        if (drop != nullptr && drop->getdrop_object_object_type() == object) return true;
    }
    return false;
}

// This helper and the two below accept null, so callers can pass a layout member that was never
// bound.
void setNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

void enableButton(lumen::Button* button, bool on) {
    if (button != nullptr) button->setEnabled(on);
}

void showNode(lumen::Node* node, bool on) {
    if (node != nullptr) node->setVisible(on);
}

}  // namespace

InstanceNodeLayer::~InstanceNodeLayer() = default;

bool InstanceNodeLayer::init() {
    if (!LayoutListScreen::init()) return false;
    // Gives the list screen an empty array from the start, since onNodeLoaded can reload the table
    // before upload_value has built the real list.
    setListArray(lumen::Array::create());
    return true;
}

// Acts on the buttons bound at the time of the call, so it has an effect only once the layout is
// loaded.
void InstanceNodeLayer::setTenBtnVisiable(bool visible) {
    ten_visible_ = visible;
    for (const Group& g : groups_) showNode(g.ten.get(), visible);
}

void InstanceNodeLayer::setActivityCountVisiable(bool visible) {
    // The flag is kept as well as applied, because onEnter asks for the completion counts only
    // when they are shown; set it before the layer enters.
    count_visible_ = visible;
    for (const Group& g : groups_) {
        // The title and the count are not bound by name; they are found by tag among the picture's
        // children.
        if (g.picture == nullptr) continue;
        showNode(g.picture->childByTag(kCountTitleTag), visible);
        showNode(g.picture->childByTag(kCountLeftTag), visible);
    }
}

// Callers have to expect null for a difficulty that has no row in this section.
battle_copy_nodeObject* InstanceNodeLayer::nodeRow(int difficulty) const {
    return BattleConfig::shareConfig()->loadNodeToSectionAndDiff(section_id_, difficulty);
}

void InstanceNodeLayer::upload_value() {
    // The locks come first because the loop below switches off the buttons of unknown
    // difficulties; in the other order initStageLock could switch them on again.
    initStageLock();
    lumen::Array* lists[kDropLists];
    for (lumen::Array*& list : lists) list = lumen::Array::create();
    for (int d = 1; d <= kDifficulties; ++d) {
        if (showDifficulty(d, lists)) continue;
        // A difficulty the tables do not know cannot be fought.
        enableButton(groups_[d - 1].battle.get(), false);
        enableButton(groups_[d - 1].ten.get(), false);
    }
    // The four lists are joined only after every difficulty has been read. The preview is
    // therefore ordered by kind and not by difficulty: a special item from difficulty 3 comes
    // before a rare card from difficulty 1.
    lumen::Array* shown = lumen::Array::create();
    for (lumen::Array* list : lists) {
        for (lumen::Ref* drop : *list) shown->append(drop);
    }
    set_table_list(shown);
    reloadList();
}

// Adds one difficulty's drops to the shared lists and fills in its reward labels. When the node
// row or its enemy is missing it returns false before changing either. The lists are common to all
// difficulties, so a drop that a lower difficulty already added is not added again.
bool InstanceNodeLayer::showDifficulty(int difficulty, lumen::Array* const* lists) {
    BattleConfig* config = BattleConfig::shareConfig();
    battle_copy_nodeObject* node = nodeRow(difficulty);
    battle_npcObject* enemy =
        node != nullptr ? config->load_battle_npc_object_for_id(node->getbattle_copy_node_npc_id()) : nullptr;
    LM_GUARD(enemy != nullptr, false);
    lumen::Array* drops =
        ItemConfig::shareConfig()->query_drop_object_for_drop_object_drop_id(enemy->getbattle_npc_drop_id());
    for (lumen::Ref* entry : *drops) {
        auto* drop = lumen::as<drop_objectObject>(entry);
        if (drop == nullptr) continue;
        const DropList at = listOf(drop);
        // The kNotShown test has to stand first, because using that value as an index would read
        // past the end of lists.
        if (at == kNotShown || holdsObjectType(lists[at], drop->getdrop_object_object_type())) continue;
        lists[at]->append(drop);
    }
    // Gold is summed over the enemy's stages, while both experience values come from the enemy's
    // own row. Stages awarding 100, 150 and 200 show 450.
    int gold = 0;
    for (lumen::Ref* entry : *config->loadStageForId(enemy->getbattle_npc_id())) {
        if (auto* stage = lumen::as<battle_npc_stageObject>(entry)) gold += stage->getbattle_npc_stage_award_gold();
    }
    const Group& g = groups_[difficulty - 1];
    setNumber(g.exp.get(), enemy->getbattle_npc_award_role_exp());
    setNumber(g.card_exp.get(), enemy->getbattle_npc_award_card_exp());
    setNumber(g.gold.get(), gold);
    return true;
}

void InstanceNodeLayer::initStageLock() {
    const int level = complete_level_;
    // A level outside 0 to kDifficulties leaves the masks and buttons as they were.
    if (level < 0 || level > kDifficulties) return;
    // At level 1, mask 2 is hidden and mask 3 is shown. The loop then enables the battle buttons
    // of difficulties 1 and 2, and the sweep button of difficulty 1 alone.
    showNode(mask2_.get(), level < 1);
    showNode(mask3_.get(), level < 2);
    // Difficulty d is fought once the one below it is passed, and swept
    // once it is passed itself.
    for (int d = 1; d <= kDifficulties; ++d) {
        enableButton(groups_[d - 1].battle.get(), level >= d - 1);
        enableButton(groups_[d - 1].ten.get(), level >= d);
    }
}

// fight leaves the layer open after sending its request; the layer goes away here, when the battle
// info notification arrives.
void InstanceNodeLayer::process_query_in_battle(lumen::Ref*) { detach(true); }

// Takes a node id and its completed count from the reply and updates the difficulty that owns the
// id. A reply for a node of another section matches no row and changes nothing.
void InstanceNodeLayer::process_query_activity_count(lumen::Ref* object) {
    auto* log = lumen::as<lumen::Dictionary>(object);
    LM_GUARD(log != nullptr);
    auto* id = log->get<lumen::Integer>(BattleCopyLogic::kNodeLogId);
    auto* done = log->get<lumen::Integer>(BattleCopyLogic::kNodeLogCompleteCount);
    LM_GUARD(id != nullptr && done != nullptr);
    for (int d = 1; d <= kDifficulties; ++d) {
        battle_copy_nodeObject* node = nodeRow(d);
        if (node == nullptr || node->getbattle_copy_node_id() != id->value()) continue;
        lumen::Sprite* picture = groups_[d - 1].picture.get();
        if (picture != nullptr) {
            // A challenge count of 10 with 3 done shows 7. If the tagged child is missing or is no
            // label, the cast gives null and setNumber ignores it.
            setNumber(dynamic_cast<lumen::Label*>(picture->childByTag(kCountLeftTag)),
                      node->getbattle_copy_node_challenge_count() - done->value());
        }
        return;
    }
}

// Without the invite option the battle is requested at once. With it, the chooser is opened
// instead and is handed the node id and battle type it needs; no battle request is sent from here.
void InstanceNodeLayer::fight(int difficulty) {
    battle_copy_nodeObject* node = nodeRow(difficulty);
    if (node == nullptr) return;
    if (!invite_) {
        IndianaLogic::share()->action_battle_copy(node->getbattle_copy_node_id(), 0);
        return;
    }
    InvideInTeamLayer* choice =
        InvideInTeamLayer::createCCBNodeAndAnmitionmanage(InvideInTeamLayer::kFile, InvideInTeamLayer::kFile);
    LM_GUARD(choice != nullptr);
    choice->set_battle_stage_id(node->getbattle_copy_node_id());
    choice->set_battle_type(E_BATTLE_TYPE_COPY);
    addChild(choice);
}

// Sends the request for whatever difficulty it is given; the rule that a difficulty must be passed
// first is applied through the button state set in initStageLock.
void InstanceNodeLayer::sweep(int difficulty) {
    if (battle_copy_nodeObject* node = nodeRow(difficulty))
        BattleCopyLogic::share()->action_battle_ten_count(node->getbattle_copy_node_id());
}

// The prefixes pt, jy and yx stand for difficulties 1, 2 and 3, matching the indices 0, 1 and 2 in
// assignMember.
void InstanceNodeLayer::on_pt_click(lumen::Ref*, unsigned) { fight(1); }
void InstanceNodeLayer::on_jy_click(lumen::Ref*, unsigned) { fight(2); }
void InstanceNodeLayer::on_yx_click(lumen::Ref*, unsigned) { fight(3); }
void InstanceNodeLayer::on_pt_ten_click(lumen::Ref*, unsigned) { sweep(1); }
void InstanceNodeLayer::on_jy_ten_click(lumen::Ref*, unsigned) { sweep(2); }
void InstanceNodeLayer::on_yx_ten_click(lumen::Ref*, unsigned) { sweep(3); }

void InstanceNodeLayer::on_selectFriend_click(lumen::Ref*, unsigned) {
    // Flips the option and its mark only; the next call of fight reads it.
    invite_ = !invite_;
    showNode(select_friend_.get(), invite_);
}

void InstanceNodeLayer::on_edit_team_click(lumen::Ref*, unsigned) {
    EditTeamLayer* editor = EditTeamLayer::createCCBNodeAndAnmitionmanage(EditTeamLayer::kFile, EditTeamLayer::kFile);
    LM_GUARD(editor != nullptr);
    addChild(editor, kEditorZ);
}

void InstanceNodeLayer::on_back_click(lumen::Ref*, unsigned) { detach(true); }

// The rows made here come back to fillListRow as plain nodes, which is why it casts them.
lumen::Node* InstanceNodeLayer::createListRow() { return DropNode::create(); }

void InstanceNodeLayer::fillListRow(lumen::Node* row, lumen::Ref* element, size_t) {
    auto* icon = dynamic_cast<DropNode*>(row);
    if (icon == nullptr) return;
    icon->setTipParent(this);
    icon->upload_value(lumen::as<drop_objectObject>(element));
}

// The preview scrolls sideways.
void InstanceNodeLayer::onNodeLoaded(lumen::Node* node, lumen::NodeLoader* loader) {
    LayoutListScreen::onNodeLoaded(node, loader);
    // The table is looked up after the base class has handled the node, and skipped while there is
    // none. The reload lays the cells out in the new direction.
    if (lumen::TableView* table = tableView()) {
        table->setDirection(lumen::ScrollView::Direction::Horizontal);
        table->reload();
    }
}

bool InstanceNodeLayer::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    // The index is the difficulty less one. A wrong index here would put one difficulty's rewards,
    // or its lock state, on another's controls.
    LAYOUT_MEMBER("putong_sprite", lumen::Sprite, groups_[0].picture);
    LAYOUT_MEMBER("pt_gold_ttf", lumen::Label, groups_[0].gold);
    LAYOUT_MEMBER("pt_exp_ttf", lumen::Label, groups_[0].exp);
    LAYOUT_MEMBER("pt_card_exp_ttf", lumen::Label, groups_[0].card_exp);
    LAYOUT_MEMBER("pt_btn_ten", lumen::Button, groups_[0].ten);
    LAYOUT_MEMBER("pt_btn", lumen::Button, groups_[0].battle);
    LAYOUT_MEMBER("jinying_sprite", lumen::Sprite, groups_[1].picture);
    LAYOUT_MEMBER("jy_gold_ttf", lumen::Label, groups_[1].gold);
    LAYOUT_MEMBER("jy_exp_ttf", lumen::Label, groups_[1].exp);
    LAYOUT_MEMBER("jy_card_exp_ttf", lumen::Label, groups_[1].card_exp);
    LAYOUT_MEMBER("jy_btn_ten", lumen::Button, groups_[1].ten);
    LAYOUT_MEMBER("jy_btn", lumen::Button, groups_[1].battle);
    LAYOUT_MEMBER("yinxiong_sprite", lumen::Sprite, groups_[2].picture);
    LAYOUT_MEMBER("yx_gold_ttf", lumen::Label, groups_[2].gold);
    LAYOUT_MEMBER("yx_exp_ttf", lumen::Label, groups_[2].exp);
    LAYOUT_MEMBER("yx_card_exp_ttf", lumen::Label, groups_[2].card_exp);
    LAYOUT_MEMBER("yx_btn_ten", lumen::Button, groups_[2].ten);
    LAYOUT_MEMBER("yx_btn", lumen::Button, groups_[2].battle);
    LAYOUT_MEMBER("m_pSelectFriendSprite", lumen::Sprite, select_friend_);
    LAYOUT_MEMBER("m_pMask2", lumen::Sprite, mask2_);
    LAYOUT_MEMBER("m_pMask3", lumen::Sprite, mask3_);
    LAYOUT_MEMBER("table_node", lumen::Node, table_node_);
    return true;
}

lumen::SEL_Control InstanceNodeLayer::resolveButtonHandler(lumen::Ref* target, const std::string& name) {
    LAYOUT_HANDLERS_OF(target);
    LAYOUT_HANDLER("on_pt_click", InstanceNodeLayer::on_pt_click);
    LAYOUT_HANDLER("on_jy_click", InstanceNodeLayer::on_jy_click);
    LAYOUT_HANDLER("on_yx_click", InstanceNodeLayer::on_yx_click);
    LAYOUT_HANDLER("on_pt_ten_click", InstanceNodeLayer::on_pt_ten_click);
    LAYOUT_HANDLER("on_jy_ten_click", InstanceNodeLayer::on_jy_ten_click);
    LAYOUT_HANDLER("on_yx_ten_click", InstanceNodeLayer::on_yx_ten_click);
    LAYOUT_HANDLER("on_selectFriend_click", InstanceNodeLayer::on_selectFriend_click);
    LAYOUT_HANDLER("on_edit_team_click", InstanceNodeLayer::on_edit_team_click);
    LAYOUT_HANDLER("on_back_click", InstanceNodeLayer::on_back_click);
    return nullptr;
}

void InstanceNodeLayer::onEnter() {
    LayoutListScreen::onEnter();
    // Observers are registered before the requests go out, so that no reply can arrive unheard.
    observeAll(this, kObserved);
    if (count_visible_) {
        for (int d = 1; d <= kDifficulties; ++d) {
            // One request goes out for each difficulty that has a row;
            // process_query_activity_count tells the replies apart by node id.
            if (battle_copy_nodeObject* node = nodeRow(d))
                BattleCopyLogic::share()->query_battle_copy_node_log_list(chapter_id_, section_id_,
                                                                          node->getbattle_copy_node_id());
        }
    }
    // Everything drawn here comes from the tables and the completed level, so it need not wait for
    // the replies.
    upload_value();
}

void InstanceNodeLayer::onExit() {
    // Undoes onEnter in reverse order, with the observers removed before the base class leaves.
    stopObservingAll(this, kObserved);
    LayoutListScreen::onExit();
}
