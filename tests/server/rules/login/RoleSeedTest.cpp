// Reading the seed file of game_server --seed: its rows checked against
// the game tables before the server serves.
#include <gtest/gtest.h>
#include <json/value.h>

#include <algorithm>
#include <string>

#include "server/rules/login/RoleSeed.h"
#include "server/store/GameTables.h"
#include "support/TempDir.h"

using gameserver::GameTables;
using gameserver::RoleSeed;

namespace {

// Reads seeds from JSON text with RoleSeed::read and from files with RoleSeed::load, then checks
// either the rows that come out or the error text that explains a refusal. The fixture loads the
// game tables first and each read gets them, because types and levels are judged against their
// rows. Tests often pass one seed object through several reads: a read that succeeds replaces its
// whole content, while a refused one leaves it alone. The last test holds the demo seed to the
// amounts that four runs of a walk use up.
class RoleSeedTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so no seed is judged against
    // tables that did not load.
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(tables_.load(GameTables::defaultDir(), error)) << error;
    }
    // GoogleTest builds a new fixture object for each test, so the tables are loaded again each
    // time and no test sees another's.
    GameTables tables_;
};

}  // namespace

TEST_F(RoleSeedTest, CardsItemsAndPiecesAreReadWithTheirLevelsAndCounts) {
    RoleSeed seed;
    std::string error;
    // The third card repeats type 10013 and puts its level before its type: repeated types stay
    // separate cards, and the order of members inside a row does not matter.
    ASSERT_TRUE(
        RoleSeed::read(R"({"cards": [{"type": 10013}, {"type": 10023, "level": 30}, {"level": 1, "type": 10013}],
                                   "items": [{"type": 39, "count": 2}], "chips": [{"type": 601, "count": 20}]})",
                       tables_, seed, error))
        << error;
    // The size is asserted, not just expected, because the lines below index the list and would
    // read past its end if a row were missing.
    ASSERT_EQ(seed.cards().size(), 3u);
    EXPECT_EQ(seed.cards()[0].type, 10013);
    // A written level of 0 is refused, so 0 can only mean that the row gave no level.
    EXPECT_EQ(seed.cards()[0].level, 0);  // the type's first level
    EXPECT_EQ(seed.cards()[1].type, 10023);
    EXPECT_EQ(seed.cards()[1].level, 30);  // the type's max level is allowed
    // A written level of 1 stays 1 and is not folded into the 0 of a row without a level.
    EXPECT_EQ(seed.cards()[2].level, 1);
    ASSERT_EQ(seed.items().size(), 1u);
    EXPECT_EQ(seed.items()[0].type, 39);
    EXPECT_EQ(seed.items()[0].count, 2);
    ASSERT_EQ(seed.chips().size(), 1u);
    EXPECT_EQ(seed.chips()[0].type, 601);
    EXPECT_EQ(seed.chips()[0].count, 20);

    // The text had no "role" member. Neither value can be written in a seed, since level 0 and
    // guide -1 are both refused, so each one marks an absent member.
    EXPECT_EQ(seed.roleLevel(), 0);  // a new role's own level
    EXPECT_EQ(seed.guide(), -1);     // and its own guide checkpoint
    ASSERT_TRUE(RoleSeed::read(R"({"role": {"level": 5}})", tables_, seed, error)) << error;
    EXPECT_EQ(seed.roleLevel(), 5);
    EXPECT_EQ(seed.guide(), -1);
    // The level 5 of the read before must be gone afterwards: a read starts from the defaults and
    // does not merge into what the seed held.
    ASSERT_TRUE(RoleSeed::read(R"({"role": {"guide": 801}})", tables_, seed, error)) << error;
    EXPECT_EQ(seed.roleLevel(), 0);
    EXPECT_EQ(seed.guide(), 801);

    // Pieces of equipment, each of an equip row, one a row (a type twice is two pieces).
    ASSERT_TRUE(RoleSeed::read(R"({"equipment": [{"type": 101}, {"type": 604}, {"type": 101}]})", tables_, seed, error))
        << error;
    // Type 604 stands between the two 101s, so the checks below also show that the pieces keep the
    // order of the text.
    ASSERT_EQ(seed.equipment().size(), 3u);
    EXPECT_EQ(seed.equipment()[0].type, 101);
    EXPECT_EQ(seed.equipment()[1].type, 604);
    EXPECT_EQ(seed.equipment()[2].type, 101);
    // The three cards of the first read are gone, although this text does not mention cards at
    // all.
    EXPECT_TRUE(seed.cards().empty());

    RoleSeed none;
    // Every member is optional, so an empty object is a valid seed with nothing in it.
    EXPECT_TRUE(RoleSeed::read("{}", tables_, none, error)) << error;
    EXPECT_TRUE(none.cards().empty() && none.items().empty() && none.chips().empty() && none.equipment().empty());
}

// Each case reads a bad text over a seed that already holds one item, then checks both the message
// and that the seed did not change.
TEST_F(RoleSeedTest, ABadFileOrRowIsRefusedNamingTheRow) {
    struct Case {
        const char* text;
        // Only a fragment of the message, looked up anywhere in it, so a case can give just the
        // part that tells it apart.
        const char* error;
    };
    // Row numbers in the messages count from 0, so cards[1] is the second card. Several values sit
    // right at an edge: level 31 is one above the maximum of type 10013, and the count 4294967296
    // is 2^32, which would become 0 if it were cut to 32 bits. A member given twice is refused
    // with the same message as broken JSON.
    const Case cases[] = {
        {"", "is not a JSON object"},
        {"[]", "is not a JSON object"},
        {R"({"cards": [], "cards": []})", "is not a JSON object"},
        {R"({"cards": [] )", "is not a JSON object"},
        {R"({"card": []})", "has an unknown member \"card\""},
        {R"({"cards": {"type": 10013}})", "\"cards\" is not a list"},
        {R"({"items": 39})", "\"items\" is not a list"},
        {R"({"cards": [10013]})", "cards[0] is not an object"},
        {R"({"cards": [{"type": "10013"}]})", "cards[0] needs an integer \"type\""},
        {R"({"cards": [{"level": 3}]})", "cards[0] needs an integer \"type\""},
        {R"({"cards": [{"type": 10013}, {"type": 99999}]})", "cards[1] card type 99999 is not in card_type"},
        {R"({"cards": [{"type": 10013, "level": 31}]})",
         "cards[0] level 31 is outside card type 10013's levels 1 to 30"},
        {R"({"cards": [{"type": 10013, "level": 0}]})", "cards[0] level 0 is outside"},
        {R"({"cards": [{"type": 10013, "level": 2.5}]})", "cards[0] needs an integer \"level\""},
        {R"({"cards": [{"type": 10013, "lvl": 30}]})", "cards[0] has an unknown member \"lvl\""},
        {R"({"role": 5})", "\"role\" is not an object"},
        {R"({"role": {"level": "5"}})", "\"role\" needs an integer \"level\""},
        {R"({"role": {"level": 0}})", "role level 0 is not in role_exp"},
        {R"({"role": {"level": 5, "exp": 3}})", "\"role\" has an unknown member \"exp\""},
        {R"({"role": {"guide": -1}})", "\"role\" needs a \"guide\" checkpoint of 0 or more"},
        {R"({"role": {"guide": "801"}})", "\"role\" needs a \"guide\" checkpoint of 0 or more"},
        {R"({"role": {"level": 5}, "cards": [{"type": 99999}]})", "cards[0] card type 99999 is not in card_type"},
        {R"({"items": [{"type": 39}]})", "items[0] needs a \"count\" of 1 or more"},
        {R"({"items": [{"type": 39, "count": 0}]})", "items[0] needs a \"count\" of 1 or more"},
        {R"({"items": [{"type": 39, "count": -2}]})", "items[0] needs a \"count\" of 1 or more"},
        {R"({"items": [{"type": 39, "count": 4294967296}]})", "items[0] needs a \"count\" of 1 or more"},
        {R"({"items": [{"type": 10013, "count": 1}]})", "items[0] item type 10013 is not in item_type"},
        {R"({"items": [{"type": 39, "count": 1, "level": 2}]})", "items[0] has an unknown member \"level\""},
        // Chips are checked against their own table: an item type is not a chip.
        {R"({"chips": 601})", "\"chips\" is not a list"},
        {R"({"chips": [{"type": 601}]})", "chips[0] needs a \"count\" of 1 or more"},
        {R"({"chips": [{"type": 601, "count": 0}]})", "chips[0] needs a \"count\" of 1 or more"},
        {R"({"chips": [{"type": "601", "count": 1}]})", "chips[0] needs an integer \"type\""},
        {R"({"chips": [{"type": 601, "count": 1}, {"type": 39, "count": 1}]})",
         "chips[1] chip type 39 is not in item_chip"},
        {R"({"items": [{"type": 601, "count": 1}]})", "items[0] item type 601 is not in item_type"},
        {R"({"chips": [{"type": 601, "count": 1, "level": 2}]})", "chips[0] has an unknown member \"level\""},
        {R"({"chip": [{"type": 601, "count": 1}]})", "has an unknown member \"chip\""},
        {R"({"equip": [{"type": 101}]})", "has an unknown member \"equip\""},
        {R"({"equipment": {"type": 101}})", "\"equipment\" is not a list"},
        {R"({"equipment": [101]})", "equipment[0] is not an object"},
        {R"({"equipment": [{"type": 101}, {}]})", "equipment[1] needs an integer \"type\""},
        {R"({"equipment": [{"type": "101"}]})", "equipment[0] needs an integer \"type\""},
        {R"({"equipment": [{"type": 101}, {"type": 105}]})", "equipment[1] equipment type 105 is not in equip"},
        {R"({"equipment": [{"type": 39}]})", "equipment[0] equipment type 39 is not in equip"},
        {R"({"equipment": [{"type": 101, "count": 2}]})", "equipment[0] has an unknown member \"count\""},
        {R"({"equipment": [{"type": 101, "level": 3}]})", "equipment[0] has an unknown member \"level\""},
        // Other roles: a name a role may have, a level of role_exp, a mail as one may be written.
        {R"({"others": {"name": "Ann"}})", "\"others\" is not a list"},
        {R"({"others": [{"level": 3}]})", "others[0] needs a \"name\" a role may have"},
        {R"({"others": [{"name": " Ann"}]})", "others[0] needs a \"name\" a role may have"},
        {R"({"others": [{"name": "Ann", "level": 0}]})", "others[0] needs a \"level\" of role_exp"},
        {R"({"others": [{"name": "Ann", "mail": {"title": "Hi"}}]})", "others[0] needs a \"mail\" with"},
        {R"({"others": [{"name": "Ann", "mail": {"title": "Hi", "text": ""}}]})", "others[0] needs a \"mail\" with"},
        {R"({"others": [{"name": "Ann", "mail": {"title": "12345678901234567890123456", "text": "a"}}]})",
         "others[0] needs a \"mail\" with"},
        {R"({"others": [{"name": "Ann", "mail": {"title": "Hi", "text": "a", "gold": 5}}]})",
         "others[0] \"mail\" has an unknown member \"gold\""},
        {R"({"others": [{"name": "Ann", "ticket": "x"}]})", "others[0] has an unknown member \"ticket\""},
    };
    for (const Case& c : cases) {
        // The cases share the assertions below, so the trace adds the text that was being read to
        // a failure message.
        SCOPED_TRACE(c.text);
        // A refused seed leaves the one read before as it was.
        RoleSeed seed;
        std::string error;
        // The one item makes damage visible: a refusal that emptied the seed first, or kept the
        // rows read before the bad one, would fail the checks below.
        ASSERT_TRUE(RoleSeed::read(R"({"items": [{"type": 39, "count": 1}]})", tables_, seed, error)) << error;
        EXPECT_FALSE(RoleSeed::read(c.text, tables_, seed, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        ASSERT_EQ(seed.items().size(), 1u);
        EXPECT_TRUE(seed.chips().empty());
        EXPECT_TRUE(seed.cards().empty());
        EXPECT_TRUE(seed.equipment().empty());
        // This matters for the case with role level 5 followed by an unknown card type: the valid
        // role part must not be kept when a later member is refused.
        EXPECT_EQ(seed.roleLevel(), 0);
    }
}

// The same seed and error string go through three refusals and then a good file, so a failed load
// must not get in the way of the next one.
TEST_F(RoleSeedTest, AFileIsReadOrRefusedWithItsPath) {
    TempDir dir;
    RoleSeed seed;
    std::string error;
    EXPECT_FALSE(RoleSeed::load(dir.path() + "/none.json", tables_, seed, error));
    // The whole message is compared here: the word "seed", the path, a colon and the reason.
    EXPECT_EQ(error, "seed " + dir.path() + "/none.json: cannot be read");
    // Only the refusal counts for a folder; its message is not compared.
    EXPECT_FALSE(RoleSeed::load(dir.path(), tables_, seed, error));  // a folder

    const std::string bad =
        TempDir::writeFile(dir.path() + "/bad.json", R"({"cards": [{"type": 10013, "level": 99}]})");
    EXPECT_FALSE(RoleSeed::load(bad, tables_, seed, error));
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the path and goes on with the row's error. Level 99 is refused
    // because type 10013 ends at 30.
    EXPECT_EQ(error.rfind("seed " + bad + ": cards[0] level 99", 0), 0u) << error;

    const std::string good = TempDir::writeFile(dir.path() + "/good.json", R"({"cards": [{"type": 10013}]})");
    ASSERT_TRUE(RoleSeed::load(good, tables_, seed, error)) << error;
    EXPECT_EQ(seed.cards().size(), 1u);
}

TEST_F(RoleSeedTest, TheDemoSeedIsReadableAndItsHighCardCanTakeItsQualityStep) {
    RoleSeed seed;
    std::string error;
    // The macro has to be a string literal, because the compiler joins it with the relative path
    // that follows.
    ASSERT_TRUE(RoleSeed::load(GAME_RESOURCES_DIR "/../server/demo-seed.json", tables_, seed, error)) << error;
    // The quality step needs a card at its type's max level.
    bool atMax = false;
    // One card at its maximum is enough. Once it is found, the remaining cards are no longer
    // looked up in the table.
    for (const RoleSeed::Card& card : seed.cards())
        atMax = atMax || card.level == GameTables::value(tables_.cardType(card.type), "max_level");
    EXPECT_TRUE(atMax);
    // The demo's role has its guide over, so the battle panel's touch returns.
    EXPECT_EQ(seed.guide(), 801);
    // The walk wears a weapon on the card it adds to the team, and
    // strengthens another piece a level a run; four runs on one store stay
    // under the role's level, which caps the piece's.
    ASSERT_EQ(seed.equipment().size(), 2u);
    // The order of the pieces in the seed matters: the first must be the one for position 1, the
    // weapon, and the second must belong elsewhere.
    EXPECT_EQ(GameTables::value(tables_.equip(seed.equipment()[0].type), "position"), 1);
    EXPECT_NE(GameTables::value(tables_.equip(seed.equipment()[1].type), "position"), 1);
    constexpr int kRuns = 4;
    // When the fourth run starts, three runs have each added a level, so the role needs at least
    // level 4. A seed without a role level reads as 0 and fails here.
    EXPECT_GT(seed.roleLevel(), kRuns - 1);
    // Each run sells a chip and composes a card of the chips' recipe.
    ASSERT_EQ(seed.chips().size(), 1u);
    const Json::Value* recipe = nullptr;
    // Looks among these three card types for the one whose recipe takes the seed's chip type; the
    // seed itself only names the chip.
    for (int card : {10013, 10023, 10033})
        if (GameTables::value(tables_.chipCompound(card), "item_chip_type") == seed.chips()[0].type)
            recipe = tables_.chipCompound(card);
    // Stops the test before the recipe is used below, in case none of the three cards takes this
    // chip.
    ASSERT_NE(recipe, nullptr);
    // One run uses the recipe's chips plus the one it sells. With a recipe of 20 chips, for
    // example, four runs would need 4 * (20 + 1) = 84.
    EXPECT_GE(seed.chips()[0].count, kRuns * (GameTables::value(recipe, "need_chip_count") + 1));
    // Two other roles have asked the demo's role for friendship, and each has written to it.
    ASSERT_EQ(seed.others().size(), 2u);
    // Checking the title is enough to know that a mail is there, since a mail whose text is
    // missing or empty is refused when the seed is read.
    for (const RoleSeed::Other& other : seed.others()) EXPECT_FALSE(other.title.empty()) << other.name;
    // Each run uses a coin bag (a new role holds two).
    const auto coins = std::find_if(seed.items().begin(), seed.items().end(),
                                    [](const RoleSeed::Item& item) { return item.type == 32; });
    // Without this stop, a seed with no item of type 32 would make the next check dereference the
    // end iterator.
    ASSERT_NE(coins, seed.items().end());
    // With the two bags a new role holds, the seed has to add at least two more for four runs.
    EXPECT_GE(coins->count + 2, kRuns);
}
