// The login road against the bundled server's rules and store.
#include <gtest/gtest.h>

#include "server/RulesServer.h"
#include "server/ServerCodes.h"

using namespace gameserver;

TEST(LoginRulesTest, ANewAccountCreatesItsRoleAndLoads) {
    RulesServer server;
    EXPECT_EQ(server.login("ticket-a"), kRetNoRole);
    ASSERT_TRUE(server.action(2, R"({"role_name":"Hero","card_id":10023})")["ret"] == kRetOk);
    EXPECT_EQ(server.login("ticket-a"), kRetOk);
}
