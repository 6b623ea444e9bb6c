// The second player of the tests: a role of its own on the server another
// test player uses, found again by its ticket.
#include <gtest/gtest.h>

#include "server/OtherRole.h"
#include "server/RulesServer.h"
#include "support/ServerThreadTest.h"

class OtherRoleTest : public ServerThreadTest {};

TEST_F(OtherRoleTest, ItMakesItsRoleOnceAndIsFoundAgainByItsTicket) {
    RulesServer server;
    ASSERT_TRUE(server.newRole("player-1", "Hero"));
    OtherRole ann(server.thread(), "ann", "Ann");
    ASSERT_TRUE(ann.ok());
    EXPECT_EQ(ann.role()["2"], "Ann");
    EXPECT_EQ(ann.role()["1"].asInt64(), ann.id());
    EXPECT_NE(ann.id(), server.role()["1"].asInt64());

    // The same ticket later: the same role, whatever name is given.
    OtherRole again(server.thread(), "ann", "Other name");
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.id(), ann.id());
    EXPECT_EQ(again.role()["2"], "Ann");

    // After a restart the connection is new.
    server.restart();
    EXPECT_TRUE(ann.role().isNull());
    ASSERT_TRUE(ann.reconnect());
    EXPECT_EQ(ann.role()["2"], "Ann");

    // A name another role has: no role is made.
    EXPECT_FALSE(OtherRole(server.thread(), "bob", "Ann").ok());
}
