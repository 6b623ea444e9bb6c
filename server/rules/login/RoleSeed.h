#pragma once
#include <string>
#include <vector>

namespace gameserver {

class GameTables;
class GameWorld;
class RoleEdit;

// Records every role the server creates gets on top of what a new role
// starts with, read from the file of game_server --seed FILE:
//   {"role": {"level": 5, "guide": 801},
//    "cards": [{"type": 10013}, {"type": 10013, "level": 30}],
//    "items": [{"type": 39, "count": 2}],
//    "chips": [{"type": 601, "count": 20}],
//    "equipment": [{"type": 101}],
//    "others": [{"name": "Ann", "level": 8, "mail": {"title": "Hi", "text": "Hello"}}]}
// "role" sets the new role's level (a row of role_exp) in place of 1, and
// its newbie-guide checkpoint in place of 0 (801: the guide is over).
// A card row is one card of a card_type row, at "level" (from the type's
// first level to its max_level; by default the first); an item row credits
// "count" (1 or more) of an item_type row, a chip row as many of an
// item_chip row; an equipment row is one piece of
// an equip row, in the bag. An other row is a role of its own that the
// server makes on a store that has none of that name (makeOthers), at
// "level" (by default 1), ranked in the arena below the roles ranked
// before it; every role created afterwards has a friend
// request from it and, with "mail" (a title of 1 to 25 and a text of 1 to
// 150 characters), a mail from it. Any member may be left out; no
// other members are read, so a misspelt one is refused rather than ignored.
class RoleSeed {
public:
    struct Card {
        int type = 0;
        int level = 0;  // 0: the type's first level
    };
    struct Item {
        int type = 0;
        int count = 0;
    };
    struct Piece {
        int type = 0;
    };
    struct Other {
        std::string name;
        int level = 0;            // 0: a new role's own
        std::string title, text;  // no mail when empty
    };

    // Reads the seed file at `path`, or the seed's JSON `text`, checking
    // every row against `tables`; false with `error` set (naming the row)
    // when the file cannot be read or a row is wrong, `seed` left as it was.
    static bool load(const std::string& path, const GameTables& tables, RoleSeed& seed, std::string& error);
    static bool read(const std::string& text, const GameTables& tables, RoleSeed& seed, std::string& error);

    // Sets the role's level, adds the cards (outside the team, with what
    // every new card gets), credits the items and chips to their stacks and puts the
    // pieces in the bag, in the edit of the role being created, so that
    // they are saved with it or not at all.
    // The other roles' friend requests and mails go to the new role too.
    void apply(RoleEdit& edit) const;

    // Makes each other role the store has no role of that name for, with
    // the first starting card, its level and a ticket of its own, each in
    // its transaction; false with `error` set when the store refuses one.
    bool makeOthers(GameWorld& world, std::string& error) const;

    const std::vector<Card>& cards() const { return cards_; }
    const std::vector<Item>& items() const { return items_; }
    // The chip stacks, as items are given.
    const std::vector<Item>& chips() const { return chips_; }
    const std::vector<Piece>& equipment() const { return equipment_; }
    const std::vector<Other>& others() const { return others_; }
    // The role's level; 0 leaves a new role's own.
    int roleLevel() const { return roleLevel_; }
    // The role's guide checkpoint; -1 leaves a new role's own.
    int guide() const { return guide_; }

private:
    int roleLevel_ = 0;
    int guide_ = -1;
    std::vector<Card> cards_;
    std::vector<Item> items_;
    std::vector<Item> chips_;
    std::vector<Piece> equipment_;
    std::vector<Other> others_;
};

}  // namespace gameserver
