// An action's answer is settled before its change is saved: a reply that
// cannot carry the echo of its params still carries the change set, and a
// change set no reply can carry refuses the action with nothing saved.
#include <gtest/gtest.h>

#include <string>

#include "ServiceBaseLib/WireProtocol.h"
#include "server/JsonTesting.h"
#include "server/RoleSeeds.h"
#include "server/RulesServer.h"
#include "server/base/ServerCodes.h"
#include "server/base/ServerLog.h"
#include "server/rules/KindNumbers.h"
#include "server/store/RecordKeys.h"
#include "support/ServerThreadTest.h"

using namespace gameserver;

namespace {
constexpr int kAddStamina = kinds::action("add_stamina");
constexpr int kUnloadAll = kinds::action("equip_unload_all");
constexpr int kEquipById = kinds::query("equip_list_in_array");

// A request of `kind` whose text fills a whole frame, the params padded.
std::string paddedRequest(int kind) {
    const std::string head = R"({"action_type":)" + std::to_string(kind) + R"(,"params":{"pad":")";
    const std::string tail = R"("}})";
    return head + std::string(wire::kPayloadMax - head.size() - tail.size(), 'p') + tail;
}
}  // namespace

// Runs the rules server on a thread.
class RoleEditReplyTest : public ServerThreadTest {};

TEST_F(RoleEditReplyTest, APaddedActionIsSavedAndAnsweredWithoutTheEcho) {
    RulesServer server;
    ASSERT_TRUE(server.newRole());
    const Json::Value before = server.role();

    const std::string request = paddedRequest(kAddStamina);
    ASSERT_EQ(request.size(), wire::kPayloadMax);  // it fits; its echo beside the data does not
    ServerLog::setQuiet(true);
    const Json::Value reply = server.exchange(kAction, request);
    ServerLog::setQuiet(false);
    ASSERT_TRUE(reply.isObject());
    EXPECT_EQ(reply["action_type"], kAddStamina);
    EXPECT_EQ(reply["params"], parsed("{}"));
    const Json::Value& data = reply["data"];
    EXPECT_EQ(data["ret"], kRetOk);
    EXPECT_EQ(data[keys::member::kRole][keys::role::kStamina], before[keys::role::kStamina].asInt() + 60);
    EXPECT_TRUE(data[keys::member::kDetail].isMember(keys::detail::kLastAddStaminaCount));

    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    const Json::Value after = server.role();
    EXPECT_EQ(after[keys::role::kStamina], before[keys::role::kStamina].asInt() + 60);
    EXPECT_EQ(after[keys::role::kDiamonds], before[keys::role::kDiamonds].asInt() - 120);
}

TEST_F(RoleEditReplyTest, AChangeSetNoReplyCanCarryRefusesTheActionAndSavesNothing) {
    RulesServer server;
    ASSERT_TRUE(server.newRole());
    const int captain = server.query(kinds::query("role_card_list"))["list"][0].asInt();
    // Taking every piece off the captain at once modifies them all: their
    // ids alone are more than a frame holds.
    constexpr int kPieces = 4000;
    int first = 0, last = 0;
    server.seed([&](RoleEdit& edit) {
        for (int k = 0; k < kPieces; ++k) last = seeds::piece(edit, 101, captain);
        first = last - kPieces + 1;
    });
    auto wearer = [&](int piece) {
        Json::Value params(Json::objectValue);
        params["id_array"].append(piece);
        return server.list(kEquipById, keys::member::kEquip, params)[0][keys::equip::kWearer];
    };

    ServerLog::setQuiet(true);
    EXPECT_EQ(seeds::ret(server.action(kUnloadAll, R"({"id":)" + std::to_string(captain) + "}")), kRetParamError);
    ServerLog::setQuiet(false);
    EXPECT_EQ(wearer(first), captain);

    server.restart();
    ASSERT_EQ(server.login("player-1"), kRetOk);
    EXPECT_EQ(wearer(first), captain);
    EXPECT_EQ(wearer(last), captain);
}
