// The formation editor against the bundled server over loopback: portraits
// dragged with real touches on the manual clock, the places they leave in
// the player's card team, what the save sends, and the popup's answer to
// the server's reply.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Alert/AlertManager.h"
#include "GameData/CoreData.h"
#include "GameData/StringConfig.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/EditTeamLayer.h"
#include "GameScene/CenterLayer/TeamCard.h"
#include "MainScene.h"
#include "NotificationNames.h"
#include "PoCpp/role_card_team_pObject.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "Protocol/QueryActionManage.h"
#include "Protocol/SocketManager.h"
#include "server/RoleSeeds.h"
#include "server/base/ServerCodes.h"
#include "server/store/RecordKeys.h"
#include "support/NotificationRecorder.h"
#include "support/PlayerTest.h"
#include "support/TeamPlaces.h"

namespace {

namespace card = gameserver::keys::card;
namespace team = gameserver::keys::team;

using Places = TeamPlaces;

constexpr int kPopupZ = 4;
constexpr int kCaptain = 1;      // the new role's first card, on place 1
constexpr int kFirstSeeded = 2;  // the battle member on place 0; the one on place 2 follows it

const lumen::Color3B kGrey(166, 166, 166);
const lumen::Color3B kWhite(255, 255, 255);

std::vector<TeamCard*> portraits(const lumen::Node* popup) {
    std::vector<TeamCard*> found;
    for (lumen::Node* child : popup->children())
        if (auto* portrait = dynamic_cast<TeamCard*>(child)) found.push_back(portrait);
    return found;
}

}  // namespace

// A battle team of three on places 0, 1 (the captain) and 2, and a guard on
// place 6, the first guard place.
class EditTeamLayerTest : public PlayerTest {
protected:
    void prepareRole(gameserver::RoleEdit& edit) override {
        member_ = seeds::card(edit, 10023, 0, card::kMember);
        other_ = seeds::card(edit, 10033, 0, card::kMember);
        guard_ = seeds::card(edit, 10034, 0, card::kGuard);
        seeds::seat(edit, member_, 10023, 0);
        seeds::seat(edit, other_, 10033, 2);
        seeds::seat(edit, guard_, 10034, 6);
    }

    Places startingPlaces() const { return {{member_, 0}, {kCaptain, 1}, {other_, 2}, {guard_, 6}}; }

    // The places the server keeps.
    Places serverPlaces() {
        Places places;
        seed([&](gameserver::RoleEdit& edit) { places = storedTeamPlaces(edit.state()); });
        return places;
    }
    void setServerPlaces(const Places& places) {
        seed([&](gameserver::RoleEdit& edit) {
            std::vector<int> ids;
            for (const auto& [id, record] : edit.state().team.records()) ids.push_back(id);
            for (int id : ids) {
                Json::Value& record = *edit.state().team.modify(id);
                record[team::kPosition] = places.at(record[team::kCard].asInt());
            }
        });
    }
    // The places in the player's card team.
    static Places clientPlaces() { return clientTeamPlaces(); }

    // The editor on the in-game root, drawn from its own card-team query.
    EditTeamLayer* open() {
        EditTeamLayer* popup =
            EditTeamLayer::createCCBNodeAndAnmitionmanage(EditTeamLayer::kFile, EditTeamLayer::kFile);
        EXPECT_NE(popup, nullptr);
        if (popup == nullptr) return nullptr;
        GameLayer::shareScene()->addChild(popup, kPopupZ);
        EXPECT_TRUE(pumpNetworkUntil([&] { return portraits(popup).size() == 3; }));
        return popup;
    }

    static lumen::Point frameAt(const EditTeamLayer* popup, int place) {
        const lumen::Node* frame = popup->childByTag(place + EditTeamLayer::kFrameTagBase);
        EXPECT_NE(frame, nullptr) << place;
        return frame != nullptr ? popup->toWorld(frame->position()) : lumen::Point();
    }
    static TeamCard* portraitOf(const EditTeamLayer* popup, int cardId) {
        for (TeamCard* portrait : portraits(popup))
            if (portrait->get_card_p_id() == cardId) return portrait;
        return nullptr;
    }

    // Every portrait white, on its card's frame, tagged by the place; the
    // guard drawn nowhere.
    void expectSettled(const EditTeamLayer* popup, const Places& places) {
        stepFrames(30);  // past the 0.3 s slide
        ASSERT_EQ(portraits(popup).size(), 3u);
        EXPECT_EQ(portraitOf(popup, guard_), nullptr);
        for (const auto& [cardId, place] : places) {
            if (cardId == guard_) continue;
            SCOPED_TRACE("card " + std::to_string(cardId));
            TeamCard* portrait = portraitOf(popup, cardId);
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(popup->toWorld(portrait->position()), frameAt(popup, place));
            EXPECT_EQ(portrait->tag(), place + EditTeamLayer::kPortraitTagBase);
            EXPECT_EQ(portrait->color(), kWhite);
            EXPECT_FLOAT_EQ(portrait->scaleX(), EditTeamLayer::kPortraitScale);
        }
    }

    std::optional<ReplyProbe::Reply> save(EditTeamLayer* popup) {
        return exchange(ActionManage::shareManager(), KIND_KEY(ACTION_SWITCH_FORMATION_CARD), [&] {
            EXPECT_TRUE(press(popup, "on_done_click"));
            EXPECT_EQ(SocketManager::getInstance()->overlayCount(), 0);  // the save raises no waiting overlay
        });
    }

    int member_ = 0;
    int other_ = 0;
    int guard_ = 0;
};

// One finger down on a place's frame (a portrait's or an empty one), moved
// and lifted elsewhere; the places that drop leaves, which the save keeps.
TEST_F(EditTeamLayerTest, ADropMovesSwapsOrKeepsThePlacesAndTheSaveKeepsThem) {
    ASSERT_EQ(kFirstSeeded, member_);
    struct Case {
        const char* name;
        int fromPlace;
        lumen::Point offset;  // from the frame of `toPlace`, or from the window's origin when -1
        int toPlace;
        bool drags;
        Places expected;  // the places the drop changes
    };
    const Case cases[] = {
        {"its own frame, a little off its centre", 0, {8, -10}, 0, true, {}},
        {"an empty frame", 0, {0, 0}, 4, true, {{kFirstSeeded, 4}}},
        {"an occupied frame: the two swap", 0, {0, 0}, 1, true, {{kFirstSeeded, 1}, {kCaptain, 0}}},
        {"the card of the far end onto the near end", 2, {-5, 5}, 0, true, {{kFirstSeeded + 1, 0}, {kFirstSeeded, 2}}},
        {"outside every frame", 0, {300, 460}, -1, true, {}},
        {"a touch that begins on an empty frame", 5, {0, 0}, 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setServerPlaces(startingPlaces());
        EditTeamLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(clientPlaces(), startingPlaces());
        expectSettled(popup, startingPlaces());
        Places expected = startingPlaces();
        for (const auto& [cardId, place] : c.expected) expected[cardId] = place;

        const lumen::Point from = frameAt(popup, c.fromPlace);
        const lumen::Point to = c.toPlace >= 0 ? frameAt(popup, c.toPlace) + c.offset : c.offset;
        auto* picked = dynamic_cast<TeamCard*>(popup->childByTag(c.fromPlace + EditTeamLayer::kPortraitTagBase));
        touchBegin(from);
        ASSERT_EQ(popup->draggedPortrait() != nullptr, c.drags);
        if (c.drags) {
            EXPECT_EQ(popup->draggedPortrait(), picked);
            EXPECT_EQ(picked->color(), kGrey);
            EXPECT_EQ(picked->z(), 1);
        }
        const lumen::Point half(from.x + (to.x - from.x) / 2, from.y + (to.y - from.y) / 2);
        touchMove(half);
        touchMove(to);
        if (c.drags) {
            EXPECT_EQ(popup->toWorld(picked->position()), to);  // it follows the finger
        }
        touchEnd(to);
        EXPECT_EQ(popup->draggedPortrait(), nullptr);
        EXPECT_EQ(clientPlaces(), expected);
        EXPECT_EQ(SocketManager::getInstance()->overlayCount(), 0);  // a drop sends nothing
        expectSettled(popup, expected);
        EXPECT_EQ(serverPlaces(), startingPlaces());

        lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({EDITTEAM_END_NOTIFICATION});
        lumen::RefPtr<EditTeamLayer> keep(popup);
        const auto reply = save(popup);
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->ret, 0) << reply->params;
        EXPECT_EQ(ends->posts().size(), 1u);
        EXPECT_EQ(popup->parent(), nullptr);  // closed by the save
        EXPECT_EQ(serverPlaces(), expected);  // the guard's place 6 neither shown nor sent
        EXPECT_TRUE(alertTexts().empty());
    }
}

// Another screen's card-team query is drawn by the open editor too: it
// replaces the portraits, and the one set left is the one that drags.
TEST_F(EditTeamLayerTest, ASecondCardTeamReplyLeavesOneSetOfPortraits) {
    EditTeamLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    const auto again = exchange(QueryActionManage::shareManager(), KIND_KEY(QUERY_CARD_TEAM_LIST),
                                [] { QueryActionManage::shareManager()->query_send_logic_card_team_list(); });
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(portraits(popup).size(), 3u);
    expectSettled(popup, startingPlaces());
    EXPECT_EQ(popup->get_team_list()->count(), 3u);
    EXPECT_EQ(popup->get_curr_team_list(), CoreData::shareCoreData()->get_my_card_team_list());

    drag(frameAt(popup, 1), frameAt(popup, 3));
    Places expected = startingPlaces();
    expected[kCaptain] = 3;
    EXPECT_EQ(clientPlaces(), expected);
    expectSettled(popup, expected);
}

// A save the server refuses shows its text and leaves the editor open with
// the places as dragged; once the server can take them, the same places
// go through.
TEST_F(EditTeamLayerTest, ARefusedSaveKeepsThePopupAndThePlacesAsDragged) {
    EditTeamLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    drag(frameAt(popup, 0), frameAt(popup, 5));
    Places expected = startingPlaces();
    expected[member_] = 5;
    ASSERT_EQ(clientPlaces(), expected);

    // Meanwhile the card left the battle team elsewhere.
    seed([&](gameserver::RoleEdit& edit) { (*edit.state().cards.modify(member_))[card::kInTeam] = card::kNotInTeam; });
    lumen::RefPtr<NotificationRecorder> ends = NotificationRecorder::create({EDITTEAM_END_NOTIFICATION});
    const auto refused = save(popup);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->ret, gameserver::kRetNoSuchObject);
    EXPECT_EQ(alertTexts(), std::vector<std::string>{StringConfig::shareConfig()->getString(refused->ret)});
    EXPECT_TRUE(ends->posts().empty());
    EXPECT_TRUE(popup->onStage());
    EXPECT_EQ(clientPlaces(), expected);
    expectSettled(popup, expected);
    EXPECT_EQ(serverPlaces(), startingPlaces());

    // The alert's button; then the same places are sent again.
    lumen::Node* alert = nullptr;
    ASSERT_TRUE(runUntil([&] { return (alert = root()->childByTag(kOpenAlertTag)) != nullptr; }));
    ASSERT_TRUE(press(alert, "on_one_button_click"));
    ASSERT_TRUE(runUntil([&] { return root()->childByTag(kOpenAlertTag) == nullptr; }));
    seed([&](gameserver::RoleEdit& edit) { (*edit.state().cards.modify(member_))[card::kInTeam] = card::kMember; });
    lumen::RefPtr<EditTeamLayer> keep(popup);
    const auto taken = save(popup);
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(taken->ret, 0);
    EXPECT_EQ(ends->posts().size(), 1u);
    EXPECT_FALSE(popup->onStage());
    EXPECT_EQ(serverPlaces(), expected);
}
