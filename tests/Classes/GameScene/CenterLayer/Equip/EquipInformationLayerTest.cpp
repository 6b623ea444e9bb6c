// The equipment detail popup over loopback, opened from a row of the
// equipment switch list the way the player opens it: the piece's own stats
// and its kind's bonus, its stars, its suit's six pieces against what the
// wearing card has on, and the suit's bonus tiers.
#include <string>
#include <vector>

#include "ControllScene/GuideTags.h"
#include "GameData/StringConfig.h"
#include "GameData/equip_config.h"
#include "GameData/stringObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/Equip/EquipInformationCell.h"
#include "GameScene/CenterLayer/Equip/EquipInformationLayer.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchCell.h"
#include "GameScene/CenterLayer/Equip/EquipSwitchLayer.h"
#include "PoCpp/equip_pObject.h"
#include "Protocol/SocketManager.h"
#include "engine/base/Dictionary.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "server/RoleSeeds.h"
#include "support/PieceStats.h"
#include "support/PlayerTest.h"

namespace {

// The type of the second card seeded for these tests; it wears one piece of the suit, so a tier it
// does not reach can be shown.
constexpr int kSpareType = 10023;
// The six pieces of suit 1, by slot position.
const int kSuitKinds[] = {104, 204, 304, 404, 504, 604};
constexpr int kSuitName = 2400001;
// The popup's own text id for a tier row; one test rewrites this entry before opening the popup.
constexpr int kTierText = EquipInformationCell::kTierText;
const lumen::Color3B kStatColour(255, 60, 0);
const lumen::Color3B kPurple(220, 115, 255);
const lumen::Color3B kBlue(0, 0, 255);
const lumen::Color3B kWhite(255, 255, 255);
const lumen::Color3B kGrey(127, 127, 127);
constexpr uint8_t kFull = 255;
// Taken from the popup's class, so the expected opacities follow a change of its dimming value.
constexpr uint8_t kDim = EquipInformationLayer::kDimmedOpacity;

using Stats = PieceStats;

// One tier row as it reads: the tier text, its colour and the bonus lines.
struct Tier {
    // The name_ttf label's text, such as "2件套"; it reads "<no row>" when the table gave no row for
    // the cell.
    std::string name;
    lumen::Color3B colour;
    std::vector<std::string> lines;
};

// Expected names and descriptions are looked up by id here, so the assertions hold whatever
// wording the loaded string table carries.
std::string text(int id) { return StringConfig::shareConfig()->getString(id); }

}  // namespace

class EquipInformationLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        // Read before the spare card is added, so this id belongs to a card the role already had.
        captain_ = edit.state().cards.records().begin()->first;
        spare_ = seeds::card(edit, kSpareType);
        // The captain wears the suit's first four pieces, the spare card the
        // fifth; the sixth and a piece of no suit lie in the bag.
        for (int k = 0; k < 4; ++k) captainSuit_[k] = seeds::piece(edit, kSuitKinds[k], captain_, k == 0 ? 7 : 0);
        spareSuit_ = seeds::piece(edit, kSuitKinds[4], spare_);
        // No wearer is passed for this piece or the next, which leaves both in the bag.
        bagSuit_ = seeds::piece(edit, kSuitKinds[5]);
        plain_ = seeds::piece(edit, 101);
    }

    // The base set-up has to come first. The network is then pumped until no waiting overlay is
    // left, so a test does not start tapping while one is still up.
    void SetUp() override {
        PlayerTest::SetUp();
        ASSERT_TRUE(pumpNetworkUntil([] { return SocketManager::getInstance()->overlayCount() == 0; }));
    }

    // The piece's row in the switch list of its wearer (the captain for a
    // piece in the bag) and its position, and the popup its equipment
    // button opens, before the popup's first frame.
    EquipInformationLayer* tapDetail(int pieceId) {
        // This helper returns a value, so it cannot use ASSERT_NE, which needs a void function: it
        // records the failure with EXPECT_NE and returns null for the caller to assert on.
        equip_pObject* piece = EquipSwitchCell::pieceOf(pieceId);
        EXPECT_NE(piece, nullptr);
        if (piece == nullptr) return nullptr;
        GameLayer* game = GameLayer::shareScene();
        // A test may open several popups in turn, as the suit cases do. With an earlier list or
        // popup still under its tag, the lookups below could find that one instead of the new one.
        game->removeByTag(kEquipSwitchTag);
        game->removeByTag(kEquipInformationTag);
        // A card id of 0 means nobody wears the piece. The sixth suit piece is such a case: its
        // row is looked for in the captain's list for the same position.
        const int wearer = piece->get_card_id() != 0 ? piece->get_card_id() : captain_;
        EquipSwitchLayer::openForCardSlot(game, wearer, piece->get_position(), kEquipSwitchTag, 1);
        auto* list = dynamic_cast<EquipSwitchLayer*>(game->childByTag(kEquipSwitchTag));
        EXPECT_NE(list, nullptr);
        if (list == nullptr) return nullptr;
        advance(1);
        EquipSwitchCell* row = nullptr;
        // Rows are matched by piece id and not by index, so the list's sort order does not matter.
        // A cell with no row, or with a row of another class, casts to null and is passed over.
        for (size_t i = 0; i < list->numberOfCells(list->tableView()); ++i) {
            auto* candidate = dynamic_cast<EquipSwitchCell*>(cellRow(list->tableView(), i, EquipSwitchLayer::kRowTag));
            if (candidate != nullptr && candidate->get_equip_id() == pieceId) row = candidate;
        }
        EXPECT_NE(row, nullptr);
        // The press opens the popup as a child of the game layer, and no time is advanced after
        // it, so the caller sees the popup as it stands at opening.
        if (row == nullptr || !press(row, "on_equip_click")) return nullptr;
        return dynamic_cast<EquipInformationLayer*>(game->childByTag(kEquipInformationTag));
    }
    // The popup with its opening timeline played.
    EquipInformationLayer* openDetail(int pieceId) {
        EquipInformationLayer* popup = tapDetail(pieceId);
        // Time advances even when the tap gave null; the tests check the returned pointer before
        // they use it.
        advance(1);
        return popup;
    }

    // A missing label yields a text naming the member, so a comparison fails with a readable
    // message instead of dereferencing null.
    static std::string textOf(lumen::Node* root, const std::string& member) {
        auto* label = dynamic_cast<lumen::Label*>(findMember(root, member));
        return label != nullptr ? label->getString() : "<no label " + member + ">";
    }
    static lumen::Color3B colourOf(lumen::Node* root, const std::string& member) {
        lumen::Node* node = findMember(root, member);
        // The fallback colour equals none of the colours these tests expect, so a missing node
        // fails the comparison.
        return node != nullptr ? node->color() : lumen::Color3B(1, 2, 3);
    }
    static std::vector<std::string> labels(lumen::Node* root, const std::string& prefix, int count) {
        std::vector<std::string> found;
        // Members are numbered from 1: the prefix "_label_s_" with a count of 4 reads _label_s_1
        // to _label_s_4.
        for (int k = 1; k <= count; ++k) found.push_back(textOf(root, prefix + std::to_string(k)));
        return found;
    }
    static std::vector<std::string> primaryLines(lumen::Node* popup) { return labels(popup, "_label_p_", 2); }
    static std::vector<std::string> secondaryLines(lumen::Node* popup) { return labels(popup, "_label_s_", 4); }
    static std::vector<uint8_t> suitOpacities(lumen::Node* popup) {
        std::vector<uint8_t> found;
        for (int k = 1; k <= 6; ++k) {
            lumen::Node* sprite = findMember(popup, "_suit_equip_" + std::to_string(k));
            // A missing sprite counts as 0, which cannot pass for the 255 of a lit piece.
            found.push_back(sprite != nullptr ? sprite->opacity() : 0);
        }
        return found;
    }
    // The tier rows from the top of the table down (the table fills from
    // the bottom: the top row is the last cell).
    static std::vector<Tier> tiers(EquipInformationLayer* popup) {
        std::vector<Tier> found;
        lumen::TableView* table = popup->suitTable();
        // The index is unsigned, so it is tested before it is decremented: three cells give 2, 1,
        // 0 and then stop. Without a table it starts at 0 and the result is empty.
        for (size_t i = table != nullptr ? table->cellCount() : 0; i-- > 0;) {
            lumen::Node* row = cellRow(table, i, EquipInformationLayer::kRowTag);
            if (row == nullptr) {
                // The placeholder keeps the later rows at their places, so rows[i] still belongs
                // to the i-th tier from the top.
                found.push_back({"<no row>", {}, {}});
                continue;
            }
            found.push_back({textOf(row, "name_ttf"), colourOf(row, "name_ttf"), labels(row, "_label_add_", 4)});
        }
        return found;
    }
    static size_t tableCount(lumen::Node* popup) {
        size_t count = 0;
        // Adds 1 for each direct child that is a table, so one left behind by an earlier fill
        // would show as a count of 2.
        for (lumen::Node* child : popup->children()) count += dynamic_cast<lumen::TableView*>(child) != nullptr;
        return count;
    }
    static void setStats(int id, const Stats& s) {
        // A failed ASSERT leaves this helper alone; the calling test goes on.
        ASSERT_NE(EquipSwitchCell::pieceOf(id), nullptr);
        setPieceStats(EquipSwitchCell::pieceOf(id), s);
    }
    static equip_suit_addObject* tierRow(int id) {
        equip_config* equips = equip_config::shareConfig();
        // The tier list is loaded before it is read. The pointer returned is to the
        // configuration's own row, so a value set through it is what a popup opened afterwards
        // shows.
        equips->load_equip_suit_add_list();
        return equips->get_equip_suit_add_list()->get<equip_suit_addObject>(std::to_string(id));
    }

    int captain_ = 0, spare_ = 0;
    // Piece ids in slot order: captainSuit_[k] is of kind kSuitKinds[k].
    int captainSuit_[4] = {};
    int spareSuit_ = 0, bagSuit_ = 0, plain_ = 0;
};

TEST_F(EquipInformationLayerTest, ShowsThePiecesOwnPartAndItsKindsBonusAsAtMostTwoAndFourLines) {
    const int sword = captainSuit_[0];
    EquipInformationLayer* popup = openDetail(sword);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->z(), 4);
    EXPECT_EQ(popup->get_equip_object(), EquipSwitchCell::pieceOf(sword));
    EXPECT_EQ(textOf(popup, "_label_equip_name"), text(2200104));
    EXPECT_EQ(colourOf(popup, "_label_equip_name"), kPurple);
    EXPECT_EQ(textOf(popup, "_label_equip_desc"), text(2300104));
    EXPECT_EQ(colourOf(popup, "_label_equip_desc"), kBlue);
    // The 7 is what prepareRole gives the captain's first piece; the other pieces are seeded
    // without it.
    EXPECT_EQ(textOf(popup, "_label_level"), "7");
    auto* icon = dynamic_cast<lumen::Sprite*>(findMember(popup, "_equip_icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->imageName(), "equip_104.png");

    // Kind 104 adds 40 attack; every fill clears the lines first.
    struct Case {
        const char* what;
        Stats stats;
        Stats kindAdds;
        std::vector<std::string> primary, secondary;
    };
    // A piece's stats include its kind's bonus, so its own part is the difference: attack 200 less
    // 40 gives 160. Parts of 0 or below take no line, as with 40 less 40, or avoid 4 less 5. In
    // the first case defence 30 and speed 5 are left over after two lines; in the last the speed
    // bonus of 6 is the fifth and finds no room.
    const Case kCases[] = {
        {"four of its own above 0 show the first two",
         {10, 200, 30, 0, 0, 5},
         {0, 40, 0, 0, 0, 0},
         {"生命:10", "攻击:160"},
         {"攻击:40", "", "", ""}},
        {"the bonus alone is no line of its own",
         {0, 40, 7, 0, 0, 0},
         {0, 40, 0, 0, 0, 0},
         {"防御:7", ""},
         {"攻击:40", "", "", ""}},
        {"five bonuses show the first four; a value below its bonus shows nothing",
         {1, 40, 3, 0, 4, 6},
         {1, 40, 3, 0, 5, 6},
         {"", ""},
         {"生命:1", "攻击:40", "防御:3", "闪避:5"}},
    };
    // This is the shared row of kind 104, changed in place for each case; the same popup is
    // refilled and not reopened.
    equipObject* kind = equip_config::shareConfig()->query_equip_by_type_id(104);
    ASSERT_NE(kind, nullptr);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        setStats(sword, c.stats);
        kind->setequip_add_hp(c.kindAdds.hp);
        kind->setequip_add_attack(c.kindAdds.attack);
        kind->setequip_add_defense(c.kindAdds.defense);
        kind->setequip_add_crit(c.kindAdds.crit);
        kind->setequip_add_avoid(c.kindAdds.avoid);
        kind->setequip_add_speed(c.kindAdds.speed);
        // Both the piece and its kind must be set before this fill, since the lines are worked out
        // from the two together.
        popup->update_table_list();
        EXPECT_EQ(primaryLines(popup), c.primary);
        EXPECT_EQ(secondaryLines(popup), c.secondary);
    }
    // Read after the last case, when _label_p_1 is empty: the colour belongs to the label whether
    // or not it holds a line.
    for (const char* member : {"_label_p_1", "_label_s_1", "_label_s_4"})
        EXPECT_EQ(colourOf(popup, member), kStatColour) << member;

    // A piece whose kind has no row: its lines are cleared and nothing else is drawn.
    EquipSwitchCell::pieceOf(sword)->set_equip_type(999);
    // The last case left four bonus lines standing, so their absence after this fill shows that
    // they were cleared.
    popup->update_table_list();
    EXPECT_EQ(primaryLines(popup), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(secondaryLines(popup), (std::vector<std::string>{"", "", "", ""}));
}

TEST_F(EquipInformationLayerTest, TheTableShowsWhereTheBonusBlockStandsAndAFillAgainLeavesOneTableAndOneStarRow) {
    // Uses tapDetail and not openDetail, because the hidden state of the table can be seen only
    // before time advances.
    EquipInformationLayer* popup = tapDetail(captainSuit_[0]);
    ASSERT_NE(popup, nullptr);
    // Filled by the opener and on entering; the table waits for the opening timeline.
    ASSERT_NE(popup->suitTable(), nullptr);
    EXPECT_FALSE(popup->suitTable()->visible());
    advance(1);
    // Asked for again after the advance, so the checks run on whatever table the popup holds now.
    lumen::TableView* table = popup->suitTable();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->visible());
    EXPECT_EQ(table->cellCount(), 3u);
    lumen::Node* block = findMember(popup, "_add_property");
    ASSERT_NE(block, nullptr);
    // Compared in world coordinates because the table and the block need not share a parent.
    EXPECT_EQ(table->worldBounds().origin, block->worldBounds().origin);
    EXPECT_EQ(table->contentSize().width, block->contentSize().width);

    popup->update_table_list();
    EXPECT_EQ(tableCount(popup), 1u);
    ASSERT_NE(popup->suitTable(), nullptr);
    EXPECT_EQ(popup->suitTable()->cellCount(), 3u);
    lumen::Node* stars = findMember(popup, "_quality_star");
    ASSERT_NE(stars, nullptr);
    // A fill that added to the old stars instead of replacing them would give a multiple of 4
    // here.
    ASSERT_EQ(stars->children().size(), 4u);  // quality 4
    for (size_t i = 0; i < stars->children().size(); ++i) {
        lumen::Node* star = stars->children()[i];
        EXPECT_GT(star->contentSize().width, 0);
        EXPECT_FLOAT_EQ(star->scaleX(), 1.0f);
        // Unscaled stars stand side by side without a gap: the first at 0, the second at one
        // width, the third at two.
        EXPECT_FLOAT_EQ(star->position().x, static_cast<float>(i) * star->contentSize().width);
    }

    ASSERT_TRUE(press(popup, "on_back_click"));
    // Closing is checked through the tag, because the popup may be gone once it has left its
    // parent.
    EXPECT_EQ(GameLayer::shareScene()->childByTag(kEquipInformationTag), nullptr);
}

TEST_F(EquipInformationLayerTest, TheSuitDimsThePiecesTheWearerLacksAndWhitensTheTiersItReaches) {
    // Expected lines are padded with empty texts to four, since labels() returns an entry for each
    // of the four labels.
    const std::vector<std::string> kTier2 = {"+500 生命", "", "", ""};
    const std::vector<std::string> kTier4 = {"+150 攻击", "+100 防御", "", ""};
    const std::vector<std::string> kTier6 = {"+1500 生命", "+300 攻击", "+200 防御", "+30 暴击"};
    struct Case {
        const char* what;
        int piece;
        int worn;
        std::vector<uint8_t> opacities;
        std::vector<lumen::Color3B> tierColours;  // top-down: tiers 2, 4 and 6
    };
    // A tier turns white when the worn count is at least its number: with 4 worn, tiers 2 and 4
    // are white and 6 stays grey; with 1 worn, none is. A piece on no card has no wearer to
    // compare with, so nothing is dimmed, yet its count of 0 leaves all the tiers grey.
    const Case kCases[] = {
        {"a card wearing exactly a tier's count",
         captainSuit_[1],
         4,
         {kFull, kFull, kFull, kFull, kDim, kDim},
         {kWhite, kWhite, kGrey}},
        {"a card wearing one piece", spareSuit_, 1, {kDim, kDim, kDim, kDim, kFull, kDim}, {kGrey, kGrey, kGrey}},
        {"a piece on no card", bagSuit_, 0, {kFull, kFull, kFull, kFull, kFull, kFull}, {kGrey, kGrey, kGrey}},
    };
    std::vector<std::string> names;
    std::vector<std::string> images;
    for (int kind : kSuitKinds) {
        names.push_back(equip_config::shareConfig()->get_equip_name_by_type(kind));
        images.push_back("equip_" + std::to_string(kind) + ".png");
    }
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EquipInformationLayer* popup = openDetail(c.piece);
        ASSERT_NE(popup, nullptr);
        // Suit pieces on the wearer, the shown one included: the spare card wears nothing else of
        // the suit and counts 1.
        EXPECT_EQ(popup->get_card_has_equip_count(), c.worn);
        EXPECT_EQ(suitOpacities(popup), c.opacities);
        EXPECT_EQ(labels(popup, "_label_equip_", 6), names);
        for (int k = 1; k <= 6; ++k) {
            auto* sprite = dynamic_cast<lumen::Sprite*>(findMember(popup, "_suit_equip_" + std::to_string(k)));
            ASSERT_NE(sprite, nullptr);
            // Members are numbered from 1 and the expected images from 0.
            EXPECT_EQ(sprite->imageName(), images[static_cast<size_t>(k - 1)]);
            EXPECT_EQ(colourOf(popup, "_label_equip_" + std::to_string(k)), kPurple);
        }
        EXPECT_EQ(textOf(popup, "_label_suit_name"), text(kSuitName));
        EXPECT_EQ(colourOf(popup, "_label_suit_name"), kPurple);
        const std::vector<Tier> rows = tiers(popup);
        ASSERT_EQ(rows.size(), 3u);
        const std::vector<std::string>* lines[] = {&kTier2, &kTier4, &kTier6};
        const int counts[] = {2, 4, 6};
        for (size_t i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE("tier " + std::to_string(counts[i]));
            EXPECT_EQ(rows[i].name, std::to_string(counts[i]) + "件套");
            EXPECT_EQ(rows[i].colour, c.tierColours[i]);
            EXPECT_EQ(rows[i].lines, *lines[i]);
            // tiers() lists from the top down while cells count from the bottom up, so with three
            // rows the top one, i = 0, is cell 2.
            lumen::Node* row = cellRow(popup->suitTable(), rows.size() - 1 - i, EquipInformationLayer::kRowTag);
            // All four labels take the tier's colour, the empty ones too: tier 2 has a single line
            // of text.
            for (int k = 1; k <= 4; ++k) EXPECT_EQ(colourOf(row, "_label_add_" + std::to_string(k)), c.tierColours[i]);
        }
        EXPECT_TRUE(findMember(popup, "_equip_suit_info")->visible());
    }
}

TEST_F(EquipInformationLayerTest, ATierWithFiveBonusesShowsTheFirstFourInTheirOrder) {
    // The packaged top tier has all six; without its life bonus it has five.
    equip_suit_addObject* top = tierRow(3);
    ASSERT_NE(top, nullptr);
    // Set before the popup opens, so that its first fill already sees the change. A bonus of 0
    // takes no line and the later ones move up, which brings in "+30 闪避" as the fourth.
    top->setequip_suit_add_hp(0);
    EquipInformationLayer* popup = openDetail(captainSuit_[0]);
    ASSERT_NE(popup, nullptr);
    const std::vector<Tier> rows = tiers(popup);
    ASSERT_EQ(rows.size(), 3u);
    // Index 2 is the lowest row on screen, the six-piece tier.
    EXPECT_EQ(rows[2].lines, (std::vector<std::string>{"+300 攻击", "+200 防御", "+30 暴击", "+30 闪避"}));
}

TEST_F(EquipInformationLayerTest, APieceOfNoSuitCentresItsOwnBlockAndHidesTheSuit) {
    EquipInformationLayer* popup = openDetail(plain_);
    ASSERT_NE(popup, nullptr);
    lumen::Node* base = findMember(popup, "_equip_base_info_node");
    ASSERT_NE(base, nullptr);
    ASSERT_NE(base->parent(), nullptr);
    EXPECT_EQ(base->anchor(), lumen::Point(0.5f, 0.5f));
    const lumen::Size around = base->parent()->contentSize();
    // With the anchor at the block's middle, half the parent's size puts its centre on the
    // parent's centre.
    EXPECT_EQ(base->position(), lumen::Point(around.width / 2, around.height / 2));
    EXPECT_FALSE(findMember(popup, "_equip_suit_info")->visible());
    ASSERT_NE(popup->suitTable(), nullptr);
    // The table still exists for a piece without a suit; it just has no cells.
    EXPECT_EQ(popup->suitTable()->cellCount(), 0u);
}

TEST_F(EquipInformationLayerTest, TheTierTextFillsItsNumberThroughTheSafeFormatter) {
    // A downloaded string table may carry a text with more directives than
    // the tier gives numbers: the others are written as they stand.
    auto* row =
        StringConfig::shareConfig()->get_string_dict_object()->get<stringObject>(lumen::Dictionary::key(kTierText));
    ASSERT_NE(row, nullptr);
    // Only %d has a number to take. In the printf family, %s and %n without arguments would be
    // undefined behaviour, so the expected texts keep both as plain characters. The entry is
    // changed before opening because the rows are filled then.
    row->setstring_desc("%d件套%s%n");
    EquipInformationLayer* popup = openDetail(captainSuit_[0]);
    ASSERT_NE(popup, nullptr);
    const std::vector<Tier> rows = tiers(popup);
    ASSERT_EQ(rows.size(), 3u);
    // The tier's number replaces %d alone: 2 in the top row, 6 in the bottom one.
    EXPECT_EQ(rows[0].name, "2件套%s%n");
    EXPECT_EQ(rows[2].name, "6件套%s%n");
}
