// The gift-code popup against the bundled server's gift codes: the edit box
// and the label that keeps the code, the drops of a code in the reward
// popup on top of it, and a code redeemed twice refused with the popup
// left open.
#include <string>
#include <vector>

#include "GameData/StringConfig.h"
#include "GameData/drop_objectObject.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/GiftCodeInputNode.h"
#include "GameScene/DropShowViewLayer.h"
#include "Protocol/ActionManage.h"
#include "Protocol/KindMacros.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "server/base/ServerCodes.h"
#include "support/PlayerTest.h"

namespace {

constexpr const char* kCode = "100200300400";
// Both redeeming tests hand this key to exchange, which uses it to pick out the gift-code reply.
constexpr const char* kReplyKey = KIND_KEY(ACTION_ACTIVE_GIFT_CODE);

// Fixture for the popup tests. SetUp stores one code worth two drop rows, open() builds the popup
// and puts it on the game scene, and redeem() sends whatever code the popup holds at that moment.
// A test therefore types a code before its first redeem.
class GiftCodeInputNodeTest : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so without this check
        // the code below would use a server that may not have started.
        if (HasFatalFailure()) return;
        ASSERT_TRUE(server().onWorld([](gameserver::GameWorld& world) {
            return world.store().replaceGiftCodes({{kCode, {205, 206}}});
        }));
    }
    GiftCodeInputNode* open() {
        GiftCodeInputNode* node = buildScreen<GiftCodeInputNode>("GiftCodeInputNode");
        // A failed build skips the staging and comes back as null, which each test asserts on
        // before using the node.
        if (node != nullptr) putOnStage(node, GameLayer::shareScene(), 10);
        return node;
    }
    static std::string label(GiftCodeInputNode* node) {
        // The cast gives null both for a missing member and for one of another type, so either
        // case fails a comparison with readable text instead of crashing.
        auto* shown = dynamic_cast<lumen::Label*>(findMember(node, "_label_input_code"));
        return shown != nullptr ? shown->getString() : "<no label>";
    }
    // Presses the done button and waits for the reply to have been handled.
    std::optional<ReplyProbe::Reply> redeem(GiftCodeInputNode* node) {
        // The press check is non-fatal, so a missed touch is reported and exchange still runs to
        // its own end.
        return exchange(ActionManage::shareManager(), kReplyKey,
                        [this, node] { EXPECT_TRUE(press(node, "on_done_click")) << "the done button took no touch"; });
    }
    // Keeps the list's order, so comparing the result also checks the order of the rows. The cast
    // is unchecked: the list must hold drop_objectObject entries.
    static std::vector<int> rowsOf(DropShowViewLayer* popup) {
        std::vector<int> ids;
        for (lumen::Ref* row : *popup->get_drop_object_list())
            ids.push_back(static_cast<drop_objectObject*>(row)->getdrop_object_id());
        return ids;
    }
};

}  // namespace

TEST_F(GiftCodeInputNodeTest, TheBoxTakesTwelveDigitsAndTheLabelKeepsTheCode) {
    lumen::RefPtr<GiftCodeInputNode> node(open());
    ASSERT_TRUE(node);
    lumen::EditBox* box = node->codeBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->tag(), 92120);
    EXPECT_EQ(box->inputMode(), lumen::EditBox::InputMode::Numeric);
    auto* frame = findMember(node.get(), "_input_sprite");
    ASSERT_NE(frame, nullptr);
    // Position is relative to the parent, so the x comparison below means something only when both
    // nodes share one.
    EXPECT_EQ(box->parent(), frame->parent());
    EXPECT_EQ(box->position().x, frame->position().x);
    EXPECT_EQ(box->contentSize().width, frame->contentSize().width);

    // A tap on the box begins editing: it goes out of sight.
    tap(box->toWorld(lumen::Point(box->contentSize().width / 2, box->contentSize().height / 2)));
    ASSERT_TRUE(box->editing());
    EXPECT_EQ(box->position().x, GiftCodeInputNode::kEditingX);
    EXPECT_EQ(box->type("1234567890123"), 12u);  // the 13th is refused
    EXPECT_EQ(box->type("a"), 0u);
    EXPECT_EQ(label(node.get()), "123456789012");
    box->endEdit();
    // Ending the edit brings the box back to the label's x and empties it, leaving the label to
    // show the code.
    EXPECT_EQ(box->position().x, findMember(node.get(), "_label_input_code")->position().x);
    EXPECT_EQ(box->text(), "");
    EXPECT_EQ(label(node.get()), "123456789012");

    // Editing again starts a new code.
    box->beginEdit();
    EXPECT_EQ(label(node.get()), "");
    box->type("42");
    box->endEdit();
    // A short code comes back as typed, without padding or leftovers from the earlier twelve
    // digits.
    EXPECT_EQ(node->code(), "42");
}

TEST_F(GiftCodeInputNodeTest, ACodesRowsOpenOverThePopupAndAReusedCodeIsRefusedWithThePopupKept) {
    lumen::RefPtr<GiftCodeInputNode> node(open());
    ASSERT_TRUE(node);
    ASSERT_EQ(editBoxType(node->codeBox(), kCode), 12u);
    const auto reply = redeem(node.get());
    ASSERT_TRUE(reply.has_value());
    ASSERT_EQ(reply->ret, 0) << reply->allData;
    // The change set sorts after "drops": the payload is not where the rows are.
    EXPECT_EQ(reply->data.find("drops"), std::string::npos) << reply->data;

    // The reference keeps the reward popup alive after its done button detaches it, so its parent
    // can still be read.
    lumen::RefPtr<DropShowViewLayer> rewards(findFirst<DropShowViewLayer>(node.get()));
    ASSERT_TRUE(rewards);
    EXPECT_EQ(rewards->parent(), node.get());
    EXPECT_EQ(rowsOf(rewards.get()), (std::vector<int>{205, 206}));
    // The first reward popup must be gone before the second redeem, or the later search for one
    // would find it.
    ASSERT_TRUE(press(rewards.get(), "on_done_click"));
    EXPECT_EQ(rewards->parent(), nullptr);

    // Nothing is retyped: the popup still holds the code from the first redeem.
    const auto again = redeem(node.get());
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->ret, gameserver::kRetAwardTaken);
    // Comparing the whole list allows exactly one alert, with the text configured for the returned
    // code.
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{StringConfig::shareConfig()->getString(again->ret)}));
    EXPECT_EQ(findFirst<DropShowViewLayer>(node.get()), nullptr);
    EXPECT_EQ(node->parent(), GameLayer::shareScene());
    EXPECT_EQ(label(node.get()), kCode);

    ASSERT_TRUE(press(node.get(), "on_cancel_click"));
    EXPECT_EQ(node->parent(), nullptr);
}

TEST_F(GiftCodeInputNodeTest, APopupOffTheStageHearsNoReply) {
    lumen::RefPtr<GiftCodeInputNode> node(open());
    ASSERT_TRUE(node);
    editBoxType(node->codeBox(), kCode);
    // The assertion inside the lambda leaves only the lambda, so the reply is checked again
    // outside.
    const auto reply = exchange(ActionManage::shareManager(), kReplyKey, [this, node] {
        ASSERT_TRUE(press(node.get(), "on_done_click"));
        // The order matters: the press sends the request while the popup is staged, and the popup
        // leaves before the reply is handled.
        node->detach(true);
    });
    ASSERT_TRUE(reply.has_value());
    // The server did grant the code, so the missing reward popup below comes from the detached
    // node and not from a refusal.
    EXPECT_EQ(reply->ret, 0);
    EXPECT_EQ(findFirst<DropShowViewLayer>(node.get()), nullptr);
    EXPECT_TRUE(GameLayer::shareScene() == nullptr || findFirst<DropShowViewLayer>(GameLayer::shareScene()) == nullptr);
}
