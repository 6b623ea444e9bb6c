/*
 * Turns a seed file into checked rows and plays them into a role that is being created. Loading
 * reads the bytes, parses them as JSON and hands each member to a reader of its own; the readers
 * return the reason for a refusal as text, empty when the row is good, and the callers put the
 * place in front of it. The result is built aside and replaces the caller's seed only when
 * everything passed. The other roles have to be in the store before a new role is seeded: applying
 * looks them up by name and passes over those it does not find.
 */
#include "server/rules/login/RoleSeed.h"

#include <algorithm>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <json/value.h>

#include "server/base/JsonField.h"
#include "server/base/JsonText.h"
#include "server/base/ServerCodes.h"
#include "server/battle/AwardApplier.h"
#include "server/network/ConnectionState.h"
#include "server/rules/arena/ArenaStanding.h"
#include "server/rules/login/NewRole.h"
#include "server/rules/login/RoleName.h"
#include "server/rules/social/SocialSupport.h"
#include "server/store/GameTables.h"
#include "server/store/GameWorld.h"
#include "server/store/RecordKeys.h"
#include "server/store/RoleEdit.h"
#include "server/store/RoleRecords.h"

namespace gameserver {

namespace {

// The members of a seed file.
constexpr const char* kRole = "role";
constexpr const char* kCards = "cards";
constexpr const char* kItems = "items";
constexpr const char* kChips = "chips";
constexpr const char* kEquipment = "equipment";
// From here on the names belong to rows rather than to the file's top, and one name may serve
// several of them: "level" stands in the role member, in a card row and in an other row.
constexpr const char* kType = "type";
constexpr const char* kLevel = "level";
constexpr const char* kCount = "count";
constexpr const char* kGuide = "guide";
constexpr const char* kOthers = "others";
constexpr const char* kName = "name";
constexpr const char* kMail = "mail";
constexpr const char* kTitle = "title";
constexpr const char* kText = "text";

// The channel ticket of an other role: its name after this prefix.
constexpr const char* kOtherTicketPrefix = "seeded-role:";

// Why `value` is not an object holding only `allowed`; empty when it is.
std::string strayMembers(const Json::Value& value, std::initializer_list<const char*> allowed) {
    // Tested first because member names can only be asked of an object; a row such as 39 or "Ann"
    // is refused here, before a reader looks up its members.
    if (!value.isObject()) return "is not an object";
    for (const std::string& name : value.getMemberNames())
        if (std::none_of(allowed.begin(), allowed.end(), [&name](const char* key) { return name == key; }))
            return "has an unknown member \"" + name + "\"";
    return std::string();
}

// The integer under `key`, when it is one (32 bits).
bool integerOf(const Json::Value& row, const char* key, int& number) {
    // A missing key reads as null through the const value, so a member left out and one of the
    // wrong type fail alike, and `number` keeps what it held.
    if (!JsonField::isInteger(row[key])) return false;
    number = row[key].asInt();
    return true;
}

// One card row; empty when it is good.
std::string readCard(const Json::Value& row, const GameTables& tables, RoleSeed::Card& card) {
    // The reasons are written to follow a place: the caller turns this one into, say, `cards[1]
    // has an unknown member "lvl"`.
    if (std::string why = strayMembers(row, {kType, kLevel}); !why.empty()) return why;
    if (!integerOf(row, kType, card.type)) return "needs an integer \"type\"";
    const Json::Value* type = tables.cardType(card.type);
    if (type == nullptr) return "card type " + std::to_string(card.type) + " is not in card_type";
    // A level left out stays 0, which apply takes as leaving the card at the level it was added
    // with.
    if (!row.isMember(kLevel)) return std::string();
    // The lower bound is at least 1, whatever the table holds, so that a written "level": 0 is
    // refused instead of passing for a level left out.
    const int first = std::max(1, GameTables::value(type, "init_level"));
    const int most = GameTables::value(type, "max_level");
    if (!integerOf(row, kLevel, card.level)) return "needs an integer \"level\"";
    // Both ends are allowed: with levels 1 to 30, a card at 1 or 30 is good and one at 31 is
    // refused.
    if (card.level < first || card.level > most)
        return "level " + std::to_string(card.level) + " is outside card type " + std::to_string(card.type) +
               "'s levels " + std::to_string(first) + " to " + std::to_string(most);
    return std::string();
}

// The role member; empty when it is good.
std::string readRole(const Json::Value& row, const GameTables& tables, int& level, int& guide) {
    // The role is a single member and not a list row, so nobody adds its place later; each reason
    // here names "role" itself.
    if (std::string why = strayMembers(row, {kLevel, kGuide}); !why.empty()) return "\"role\" " + why;
    if (row.isMember(kLevel)) {
        if (!integerOf(row, kLevel, level)) return "\"role\" needs an integer \"level\"";
        if (tables.roleExp(level) == nullptr) return "role level " + std::to_string(level) + " is not in role_exp";
    }
    // integerOf fills `guide` before the comparison looks at it. Checkpoint 0 is a real value,
    // which is why the seed marks a guide left out with -1 and no negative one may come in.
    if (row.isMember(kGuide) && (!integerOf(row, kGuide, guide) || guide < 0))
        return "\"role\" needs a \"guide\" checkpoint of 0 or more";
    return std::string();
}

// One stack row of `what`, whose types `findRow` finds in the table `table`
// (null for none); empty when it is good.
template <class FindRow>
std::string readStack(const Json::Value& row, FindRow findRow, const char* what, const char* table,
                      RoleSeed::Item& stack) {
    // Items and chips have the same shape and differ in the table that knows their types, so the
    // lookup comes in as `findRow` and the two names serve the message alone.
    if (std::string why = strayMembers(row, {kType, kCount}); !why.empty()) return why;
    if (!integerOf(row, kType, stack.type)) return "needs an integer \"type\"";
    if (findRow(stack.type) == nullptr)
        return std::string(what) + " type " + std::to_string(stack.type) + " is not in " + table;
    // The count is required, unlike a card's level: left out, it fails integerOf and is refused
    // like a count of 0.
    if (!integerOf(row, kCount, stack.count) || stack.count < 1) return "needs a \"count\" of 1 or more";
    return std::string();
}

// One item row, and one chip row; empty when it is good.
std::string readItem(const Json::Value& row, const GameTables& tables, RoleSeed::Item& item) {
    return readStack(
        row, [&tables](int type) { return tables.itemType(type); }, "item", "item_type", item);
}
std::string readChip(const Json::Value& row, const GameTables& tables, RoleSeed::Item& chip) {
    return readStack(
        row, [&tables](int type) { return tables.itemChip(type); }, "chip", "item_chip", chip);
}

// One piece row; empty when it is good.
std::string readPiece(const Json::Value& row, const GameTables& tables, RoleSeed::Piece& piece) {
    // A piece has no count, and one written here is refused as unknown; two pieces of a type take
    // two rows.
    if (std::string why = strayMembers(row, {kType}); !why.empty()) return why;
    if (!integerOf(row, kType, piece.type)) return "needs an integer \"type\"";
    if (tables.equip(piece.type) == nullptr) return "equipment type " + std::to_string(piece.type) + " is not in equip";
    return std::string();
}

// One other row; empty when it is good.
std::string readOther(const Json::Value& row, const GameTables& tables, RoleSeed::Other& other) {
    if (std::string why = strayMembers(row, {kName, kLevel, kMail}); !why.empty()) return why;
    // The name goes through the same check that RoleName holds for any role, so a blank one, or
    // one with a space at either end, is refused when the seed is read and not when the role is
    // made.
    if (!row[kName].isString() || RoleName::check(row[kName].asString()) != kRetOk)
        return "needs a \"name\" a role may have";
    other.name = row[kName].asString();
    if (row.isMember(kLevel) && (!integerOf(row, kLevel, other.level) || tables.roleExp(other.level) == nullptr))
        return "needs a \"level\" of role_exp";
    // Without a mail the title and text stay empty, and apply sends none.
    if (!row.isMember(kMail)) return std::string();
    const Json::Value& mail = row[kMail];
    if (std::string why = strayMembers(mail, {kTitle, kText}); !why.empty()) return "\"mail\" " + why;
    // The type is tested before the text is taken, for each of the two. A title needs at least one
    // character, since apply tells by an empty title that there is no mail.
    if (!mail[kTitle].isString() || !SocialSupport::mailTitleFits(mail[kTitle].asString()) || !mail[kText].isString() ||
        !SocialSupport::mailTextFits(mail[kText].asString()))
        return "needs a \"mail\" with a \"title\" of 1 to 25 and a \"text\" of 1 to 150 characters";
    other.title = mail[kTitle].asString();
    other.text = mail[kText].asString();
    return std::string();
}

// The rows of the list `key` (none when it is left out); false with `error`
// naming the first bad row.
template <class Row, class ReadRow>
bool readRows(const Json::Value& seed, const char* key, ReadRow readRow, const GameTables& tables,
              std::vector<Row>& rows, std::string& error) {
    if (!seed.isMember(key)) return true;
    const Json::Value& list = seed[key];
    if (!list.isArray()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (Json::ArrayIndex k = 0; k < list.size(); ++k) {
        // A fresh row each time, so that a member left out has its default and not the value of
        // the row before.
        Row row;
        const std::string why = readRow(list[k], tables, row);
        if (!why.empty()) {
            // Places count from 0: a fault in the second card row is reported as cards[1].
            error = std::string(key) + "[" + std::to_string(k) + "] " + why;
            return false;
        }
        rows.push_back(row);
    }
    return true;
}

}  // namespace

bool RoleSeed::load(const std::string& path, const GameTables& tables, RoleSeed& seed, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "seed " + path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (read(text.str(), tables, seed, error)) return true;
    // The reason from read gets the path in front, as in `seed FILE: cards[1] needs an integer
    // "type"`.
    error = "seed " + path + ": " + error;
    return false;
}

bool RoleSeed::read(const std::string& text, const GameTables& tables, RoleSeed& seed, std::string& error) {
    Json::Value root;
    if (!JsonText::parse(text, root) || !root.isObject()) {
        error = "is not a JSON object";
        return false;
    }
    // A misspelt list such as "card" stops the reading here, where it would otherwise look like a
    // list left out.
    if (std::string why = strayMembers(root, {kRole, kCards, kItems, kChips, kEquipment, kOthers}); !why.empty()) {
        error = why;
        return false;
    }
    RoleSeed parsed;
    if (root.isMember(kRole)) {
        error = readRole(root[kRole], tables, parsed.roleLevel_, parsed.guide_);
        if (!error.empty()) return false;
    }
    // The lists are read in this order, whatever their order in the file, and the first refusal
    // ends the chain, so `error` names one row only.
    if (!readRows(root, kCards, readCard, tables, parsed.cards_, error) ||
        !readRows(root, kItems, readItem, tables, parsed.items_, error) ||
        !readRows(root, kChips, readChip, tables, parsed.chips_, error) ||
        !readRows(root, kEquipment, readPiece, tables, parsed.equipment_, error) ||
        !readRows(root, kOthers, readOther, tables, parsed.others_, error))
        return false;
    // The whole seed is replaced, not added to: rows from an earlier reading are gone.
    seed = std::move(parsed);
    return true;
}

void RoleSeed::apply(RoleEdit& edit) const {
    // The two marks differ because 0 is no level to set but is a checkpoint: 0 leaves the level
    // alone, -1 the guide.
    if (roleLevel_ != 0) edit.state().role.set(keys::role::kLevel, roleLevel_);
    if (guide_ >= 0) edit.state().meta.set(keys::meta::kGuide, guide_);
    for (const Card& card : cards_) {
        const Json::Value* type = edit.tables().cardType(card.type);
        if (type == nullptr) continue;  // checked when read, against the same tables
        // The card is added first and then found again by its new id, as the level can only be
        // written to a card the role holds. For {"type": 10013, "level": 30} the second step puts
        // 30 in place of the level addCard gave.
        const int id = RoleRecords::addCard(edit, *type, keys::card::kNotInTeam);
        if (card.level != 0) (*edit.state().cards.modify(id))[keys::card::kLevel] = card.level;
    }
    // Rows of one type were not merged when read; each is credited by itself, in file order.
    for (const Item& item : items_)
        RoleRecords::addStack(edit, &RoleState::items, keys::stored::kItems, item.type, item.count);
    for (const Item& chip : chips_)
        RoleRecords::addStack(edit, &RoleState::chips, keys::stored::kChips, chip.type, chip.count);
    // The pieces go in as a drop's pieces do, one each.
    std::vector<AwardApplier::Award> pieces;
    for (const Piece& piece : equipment_) pieces.push_back({AwardApplier::kEquipment, piece.type, 1, 0});
    if (!pieces.empty()) AwardApplier::credit(edit, pieces);
    // The other roles have asked the new one for friendship and written to it.
    const int64_t now = edit.world().now();
    // A listed role that the store does not know, or that is the very role being created, is
    // passed over without an error: nobody gets a request or a mail from themselves.
    for (const Other& other : others_) {
        const int64_t account = edit.world().store().accountNamed(other.name);
        const RoleState* role = account != 0 && account != edit.account() ? edit.world().role(account) : nullptr;
        if (role == nullptr) continue;
        SocialSupport::addRequest(edit.state(), edit.account(), account, now);
        if (!other.title.empty()) SocialSupport::addMail(edit.state(), *role, other.title, other.text, now);
    }
}

bool RoleSeed::makeOthers(GameWorld& world, std::string& error) const {
    // All the other roles get the card of the first create_role_card row; an empty table gives
    // type 0, which is looked up like any other before a role is made.
    const auto& starting = world.tables().rows("create_role_card");
    const int cardType = starting.empty() ? 0 : GameTables::value(&starting.front(), "card_type");
    for (const Other& other : others_) {
        // This lets the call be repeated on the same store: a role made earlier is kept as it is,
        // even if the seed now gives it another level. A name listed twice is made once.
        if (world.store().nameTaken(other.name)) continue;
        ConnectionState connection(0);
        // The ticket is built from the name, "seeded-role:Ann" for Ann, so each other role has an
        // account of its own to be made under.
        connection.setAccountId(world.store().accountForTicket(kOtherTicketPrefix + other.name));
        const int level = other.level;
        // The demo's rivals stand in the arena from the start, below the
        // roles already ranked, so a new role finds them there.
        const int rank = static_cast<int>(ArenaStanding::ranked(world).size()) + 1;
        // Without an account or a known card type NewRole::make is not called, and the case ends
        // in the same error as a refusal by it. The callback works on the edit of the role being
        // made, so level and rank belong to its creation.
        const int made = connection.accountId() == 0 || world.tables().cardType(cardType) == nullptr
                             ? kRetUnknown
                             : NewRole::make(world, connection, other.name, cardType, [level, rank](RoleEdit& edit) {
                                   if (level != 0) edit.state().role.set(keys::role::kLevel, level);
                                   ArenaStanding::setRank(edit.state(), rank);
                               });
        // The first failure ends the loop. Roles made before it stay, and a later call skips them
        // by name.
        if (made != kRetOk) {
            error = "seed: the role \"" + other.name + "\" cannot be made";
            return false;
        }
    }
    return true;
}

}  // namespace gameserver
