/*
 * Fills the result panel from one of three sources and answers the touch on it. onEnter calls
 * upload_value, which picks the loader by end_type_, so the result, type and difficulty have to be
 * set before the panel enters the stage. Each loader writes the four numbers, then turns rewards
 * into icons that placeIcon puts on numbered places of the award node. Normal drops come from the
 * sorted result list, snatch rewards from the result's own fields, and tower rewards from
 * IndianaLogic and a table row.
 */
#include "WarScene/BattleEnd.h"

#include <climits>
#include <vector>

#include "GameData/LoadConfig.h"
#include "GameScene/CenterLayer/RewardOther.h"
#include "Logic/IndianaLogic.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "Util/CollectionsUtil.h"
#include "Util/NodexUtil.h"
#include "WarScene/RewardCard.h"
#include "WarScene/RewardItem.h"
#include "WarScene/RewardPiece.h"
#include "WarScene/dropObject.h"
#include "engine/core/Engine.h"

namespace {

// The drop types of the drop rows, as the panel shows them.
constexpr int kDropGold = 1;
constexpr int kDropStone = 3;
constexpr int kDropCard = 20;
constexpr int kDropItem = 30;
constexpr int kDropPiece = 40;
// The icon kinds of a snatch's own rewards (task-award numbering).
constexpr int kIndianaPrestige = 3;
constexpr int kIndianaDiamond = 5;
// The kind of the tower's diamonds (drop numbering), and its place.
constexpr int kTowerDiamond = 2;
constexpr int kTowerDiamondPlace = 4;

// The drop type a drop sorts by: a drop without its row goes last.
int dropTypeOf(lumen::Ref* ref) {
    auto* drop = dynamic_cast<dropObject*>(ref);
    drop_objectObject* row = drop != nullptr ? drop->getdrop_config() : nullptr;
    // INT_MAX sorts behind the types shown here, and two drops without rows compare as equal.
    return row != nullptr ? row->getdrop_object_drop_type() : INT_MAX;
}

// The numbering decides what the kind means: 3 is prestige in the task numbering but stone in the
// drop numbering, and diamonds are 5 in the first and 2 in the second. Change the two arguments
// only together.
RewardOther* otherIcon(E_RewardType numbering, int kind, int count) {
    RewardOther* icon = RewardOther::createCCBNodeAndAnmitionmanage("RewardOther", "RewardOther");
    if (icon == nullptr) return nullptr;
    icon->setRewardType(numbering);
    icon->set_type(kind);
    icon->set_count(count);
    icon->showCount(true);
    return icon;
}

// The item and piece icons share their layout and their setters.
template <class Icon>
Icon* itemIcon(int id, int count) {
    Icon* icon = Icon::createCCBNodeAndAnmitionmanage("RewardItem", "RewardItem");
    if (icon == nullptr) return nullptr;
    icon->set_item_id(id);
    icon->set_item_cout(count);
    icon->showCount(true);
    // A touch on the icon is the panel's touch.
    icon->setSwallow(false);
    return icon;
}

RewardCard* cardIcon(int id, int count) {
    RewardCard* icon = RewardCard::createCCBNodeAndAnmitionmanage("RewardCard", "RewardCard");
    if (icon == nullptr) return nullptr;
    icon->set_card_id(id);
    icon->set_card_count(count);
    icon->showCount(true);
    // Lets the touch through to the panel, as with the item icons.
    icon->setSwallow(false);
    return icon;
}

// The icon of a drop, by its row's drop type; null for a type the panel
// does not show (and for a drop without its row).
lumen::Node* dropIcon(lumen::Ref* ref) {
    auto* drop = dynamic_cast<dropObject*>(ref);
    drop_objectObject* row = drop != nullptr ? drop->getdrop_config() : nullptr;
    if (row == nullptr) return nullptr;
    const int type = row->getdrop_object_drop_type();
    const int count = drop->getdrop_count();
    const int object = row->getdrop_object_object_type();
    // The range takes in type 2 as well. In the drop numbering the type is also the icon's kind,
    // so it is passed straight on; the types below need the row's object id to tell which card,
    // item or piece to show.
    if (type >= kDropGold && type <= kDropStone) return otherIcon(kRewardTypeDrop, type, count);
    if (type == kDropCard) return cardIcon(object, count);
    if (type == kDropItem) return itemIcon<RewardItem>(object, count);
    if (type == kDropPiece) return itemIcon<RewardPiece>(object, count);
    return nullptr;
}

void setNumber(lumen::Label* label, int value) {
    if (label != nullptr) label->setString(NodexUtil::intValueToString(value));
}

}  // namespace

BattleEnd::~BattleEnd() = default;

bool BattleEnd::init() {
    if (!LayoutNode::init()) return false;
    lumen::Engine* engine = lumen::Engine::current();
    LM_GUARD(engine != nullptr, false);
    engine->frames().loadSheet(kBattleSheet);
    return true;
}

void BattleEnd::setLabelNodeVisiable(bool visible) {
    if (label_node_) label_node_->setVisible(visible);
    // The stars change only as a set: if one is missing, the others keep their state.
    if (!star1_ || !star2_ || !star3_) return;
    star1_->setVisible(visible);
    star2_->setVisible(visible);
    star3_->setVisible(visible);
}

// Strictly less, so equal types give false both ways; a less-or-equal test would break the
// ordering a sort relies on.
bool BattleEnd::fun_sort_by_type(lumen::Ref* a, lumen::Ref* b) { return dropTypeOf(a) < dropTypeOf(b); }

void BattleEnd::sort() {
    if (!result_) return;
    CollectionsUtil::sortArray(result_->get_battle_result_d_o_l(), &BattleEnd::fun_sort_by_type);
}

void BattleEnd::onEnter() {
    LayoutNode::onEnter();
    upload_value();
}

void BattleEnd::upload_value() {
    // A result is needed even for the tower fill, though that reads none of it; without one only
    // the stars are set.
    if (result_) {
        switch (end_type_) {
            case E_BATTLE_TYPE_INDIANA: loadIndianaValue(); break;
            case E_BATTLE_TYPE_COPY:
            case E_BATTLE_TYPE_WORLD_BOSS: loadNormalValue(); break;
            case E_BATTLE_TYPE_PASS_LEVEL: loadBattlePass(); break;
            default: break;
        }
    }
    showStars();
}

void BattleEnd::showStars() {
    if (difficulty_ < 1 || difficulty_ > 3) return;
    lumen::Sprite* stars[] = {star1_.get(), star2_.get(), star3_.get()};
    for (int k = 0; k < 3; ++k) {
        // With difficulty 2, the stars at k = 0 and 1 are lit and the one at k = 2 is unlit.
        if (stars[k] != nullptr) NodexUtil::replaceSpriteFrame(stars[k], k < difficulty_ ? kLitStar : kUnlitStar);
    }
}

void BattleEnd::showValues(int cardExp, int gold, int roleExp, int stone) {
    setNumber(card_exp_label_.get(), cardExp);
    setNumber(gold_label_.get(), gold);
    setNumber(exp_label_.get(), roleExp);
    setNumber(stone_label_.get(), stone);
}

void BattleEnd::placeIcon(lumen::Node* icon, int tag) {
    // The place is only a marker: the icon becomes its sibling under the award node, so the
    // position can be copied unchanged.
    lumen::Node* place = award_node_ ? award_node_->childByTag(tag) : nullptr;
    if (icon == nullptr || place == nullptr) return;
    icon->setPosition(place->position());
    award_node_->addChild(icon);
}

void BattleEnd::loadNormalValue() {
    showValues(result_->get_battle_result_card_exp(), result_->get_battle_result_gold(),
               result_->get_battle_result_role_exp(), result_->get_battle_result_stone());
    // Has to come before the loop, because a drop's index in the list picks its place.
    sort();
    lumen::Array* drops = result_->get_battle_result_d_o_l();
    if (drops == nullptr) return;
    // An icon keeps the place of its list index, whether or not the drops
    // before it showed.
    for (size_t i = 0; i < drops->count() && i < static_cast<size_t>(kMaxIcons); ++i) {
        // Tags start at 1. Sorted types 1, 7 and 20 use places 1 and 3: type 7 gives no icon, and
        // place 2 stays empty. Drops past the tenth are not shown.
        placeIcon(dropIcon(drops->at(i)), static_cast<int>(i) + 1);
    }
}

void BattleEnd::loadIndianaValue() {
    // Both experience labels show 0 in this fill.
    showValues(0, result_->get_battle_result_gold(), 0, result_->get_battle_result_stone());
    std::vector<lumen::Node*> icons;
    // Only non-zero rewards join the list, so the icons close up: diamonds alone take place 1, not
    // place 2.
    if (result_->get_battle_result_prestige() != 0)
        icons.push_back(otherIcon(kRewardTypeTask, kIndianaPrestige, result_->get_battle_result_prestige()));
    if (result_->get_battle_result_diamond() != 0)
        icons.push_back(otherIcon(kRewardTypeTask, kIndianaDiamond, result_->get_battle_result_diamond()));
    if (result_->get_battle_indiana_drop_type() != 0)
        icons.push_back(
            itemIcon<RewardItem>(result_->get_battle_indiana_drop_type(), result_->get_battle_indiana_drop_count()));
    for (size_t k = 0; k < icons.size() && k < static_cast<size_t>(kMaxIcons); ++k) {
        placeIcon(icons[k], static_cast<int>(k) + 1);
    }
}

void BattleEnd::loadBattlePass() {
    IndianaLogic* tower = IndianaLogic::share();
    LM_GUARD(tower != nullptr);
    // The tower's experience goes to the card label, and the role's shows 0. These totals appear
    // even when the returns below leave out the icons.
    showValues(tower->get_battle_pass_level_reward_exp(), tower->get_battle_pass_level_reward_gold(), 0,
               tower->get_battle_pass_level_reward_stone());
    // Without the cached log (a tower battle resumed at game entry) the
    // floor fought is not known: no floor's rewards are shown.
    if (tower->get_battle_pass_level_log() == nullptr) return;
    // The row wanted is one past the current level: at 4, the row of level 5 is loaded.
    battle_pass_levelObject* row = LoadConfig::load_battle_pass_level(tower->get_battle_pass_level_curr() + 1);
    if (row == nullptr) return;
    const struct {
        int item;
        int count;
    } items[] = {
        {row->getbattle_pass_level_award_itemtype1(), row->getbattle_pass_level_item1_count()},
        {row->getbattle_pass_level_award_itemtype2(), row->getbattle_pass_level_item2_count()},
        {row->getbattle_pass_level_award_itemtype3(), row->getbattle_pass_level_item3_count()},
    };
    for (int k = 0; k < 3; ++k) {
        // Unlike the snatch icons, these keep their own places: with no first item, the second
        // still goes to place 2.
        if (items[k].item > 0) placeIcon(itemIcon<RewardItem>(items[k].item, items[k].count), k + 1);
    }
    const int diamond = row->getbattle_pass_level_award_diamond();
    // The diamonds have a fixed place behind the three items, however many of those were shown.
    if (diamond > 0) placeIcon(otherIcon(kRewardTypeDrop, kTowerDiamond, diamond), kTowerDiamondPlace);
}

bool BattleEnd::onTouchBegan(lumen::Touch*) {
    MainScene* scene = MainScene::shareScene();
    // A touch does one or the other: while the guide runs, the scene gets no notification from it.
    if (scene != nullptr && scene->getNewbieGuide()) {
        scene->add_newbie_guide(kGuideStep);
    } else {
        lumen::Engine::current()->notifications().post(BATTLEEND_NOTIFICATION, nullptr);
    }
    return true;
}

void BattleEnd::onNodeLoaded(lumen::Node*, lumen::NodeLoader*) {
    // A file without its stars, icon places or label group.
    LM_CHECK(star1_ && star2_ && star3_ && award_node_ && label_node_);
    // The four values share the font of the role experience.
    if (!exp_label_) return;
    // Read once before the loop, since exp_label_ is itself among the labels changed there.
    const lumen::TextDefinition font = NodexUtil::getTextDefinition(exp_label_->fontSize(), exp_label_->fontName());
    lumen::Label* labels[] = {gold_label_.get(), exp_label_.get(), card_exp_label_.get(), stone_label_.get()};
    for (lumen::Label* label : labels) {
        if (label != nullptr) label->setTextDefinition(font);
    }
}

bool BattleEnd::assignMember(lumen::Ref* target, const std::string& name, lumen::Node* node) {
    LAYOUT_MEMBERS_OF(target);
    LAYOUT_MEMBER("exp_label", lumen::Label, exp_label_);
    LAYOUT_MEMBER("gold_label", lumen::Label, gold_label_);
    LAYOUT_MEMBER("card_exp_label", lumen::Label, card_exp_label_);
    LAYOUT_MEMBER("stone_label", lumen::Label, stone_label_);
    LAYOUT_MEMBER("m_pStar1", lumen::Sprite, star1_);
    LAYOUT_MEMBER("m_pStar2", lumen::Sprite, star2_);
    LAYOUT_MEMBER("m_pStar3", lumen::Sprite, star3_);
    LAYOUT_MEMBER("m_pShowAwardNode", lumen::Sprite, award_node_);
    LAYOUT_MEMBER("m_pLabelNode", lumen::Node, label_node_);
    return true;
}
