// The mail writer over loopback with scripted send replies, put on the
// in-game root as a friend row puts it: the two edit boxes in the places of
// their frames, what each box's editing does to the labels, the lengths in
// characters, sending only with a title and a text (the alert otherwise),
// and the writer going once the mail has been taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <json/value.h>

#include "Alert/AlertManager.h"
#include "Alert/AlertOneButtonNode.h"
#include "GameLayer.h"
#include "GameScene/CenterLayer/MailSendLayer.h"
#include "MainScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/NinePatch.h"
#include "engine/ui/EditBox.h"
#include "support/ScriptedScreenTest.h"

namespace {

using gameserver::kAction;

constexpr int kSendAction = 30;
constexpr int kWriterZ = 999;
constexpr int kReceiver = 31;

// Counts copies of the piece, not bytes: 25 copies of a three-byte character make 25 characters in
// 75 bytes.
std::string repeat(const std::string& piece, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += piece;
    return out;
}

// The title, text and button of each alert queued.
struct AlertShown {
    std::string title, text, button;
    bool operator==(const AlertShown& other) const {
        return title == other.title && text == other.text && button == other.button;
    }
};
// Empty when there is no alert manager yet or it has no queue. An entry of another type, or one
// lacking its title, text or button, is passed over, so the result can be shorter than the queue.
std::vector<AlertShown> alertsShown() {
    std::vector<AlertShown> shown;
    AlertManager* manager = AlertManager::existingInstance();
    if (manager == nullptr || manager->getQueue() == nullptr) return shown;
    for (lumen::Ref* item : *manager->getQueue()) {
        auto* alert = dynamic_cast<AlertOneButtonNode*>(item);
        if (alert == nullptr || alert->titleLabel() == nullptr || alert->contextLabel() == nullptr ||
            alert->button() == nullptr)
            continue;
        shown.push_back(
            {alert->titleLabel()->getString(), alert->contextLabel()->getString(), alert->button()->title()});
    }
    return shown;
}

}  // namespace

class MailSendLayerTest : public ScriptedScreenTest {
protected:
    void SetUp() override {
        // The base comes first, since openWriter() needs the in-game root. A failed ASSERT in the
        // base ends only that function, so the flag is checked before going on.
        ScriptedScreenTest::SetUp();
        if (HasFatalFailure()) return;
        openWriter();
    }

    // A new writer to the receiver on the in-game root, in place of the last.
    void openWriter() {
        // The old writer must leave the root before the pointer is overwritten, or it would stay
        // there beside the new one. On the first call there is none.
        if (writer_) writer_->detach(true);
        writer_ = MailSendLayer::createCCBNodeAndAnmitionmanage("MailSendLayer", "MailSendLayer");
        ASSERT_NE(writer_, nullptr);
        // Receiver and name are set before the writer joins the scene, so both are in place by the
        // time it enters.
        writer_->set_account_id(kReceiver);
        writer_->set_to_name_string("Lin");
        GameLayer::shareScene()->addChild(writer_.get(), kWriterZ);
        // Checked here so that the tests can use both boxes without a null check. A failure
        // returns from this helper only, which is why tests that call it again wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(writer_->titleBox(), nullptr);
        ASSERT_NE(writer_->textBox(), nullptr);
    }

    // Edits the box: a tap where it stands begins, then the text is typed
    // and the editing ends; the characters taken.
    size_t write(lumen::EditBox* box, const std::string& text) {
        // Read before the tap, because editing moves the box away. The tap goes to the middle: a
        // box from x 100 with width 40 is tapped at x 120.
        lumen::Rect where = box->worldBounds();
        tap(lumen::Point(where.origin.x + where.size.width / 2, where.origin.y + where.size.height / 2));
        // EXPECT, not ASSERT: the ASSERT macros return without a value, which a function returning
        // size_t cannot do.
        EXPECT_TRUE(box->editing());
        size_t taken = box->type(text);
        box->endEdit();
        return taken;
    }
    std::string title() { return textOf(writer_.get(), "m_pTitleLabel"); }
    std::string content() { return textOf(writer_.get(), "m_pContentLabel"); }

    // Holds a reference of its own, so a test can still ask for the parent after the writer has
    // left the scene.
    lumen::RefPtr<MailSendLayer> writer_;
};

TEST_F(MailSendLayerTest, TheBoxesStandInThePlacesOfTheirFrames) {
    EXPECT_EQ(textOf(writer_.get(), "name_ttf"), "Lin");
    struct Case {
        const char* frame;
        lumen::EditBox* box;
        int tag;
        size_t maxLength;
    };
    const Case cases[] = {
        {"title_sprite9scale", writer_->titleBox(), MailSendLayer::kTitleBoxTag, 25},
        {"m_pInputSprite", writer_->textBox(), MailSendLayer::kTextBoxTag, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        lumen::Node* frame = findMember(writer_.get(), c.frame);
        ASSERT_NE(frame, nullptr);
        // Positions are relative to the parent, so comparing them below means something only if
        // box and frame share one.
        EXPECT_EQ(c.box->parent(), frame->parent());
        EXPECT_EQ(frame->parent()->childByTag(c.tag), c.box);
        // Size, anchor and position are compared together, since an equal position with another
        // anchor or size could still cover a different area.
        EXPECT_EQ(c.box->contentSize(), frame->contentSize());
        EXPECT_EQ(c.box->anchor(), frame->anchor());
        EXPECT_EQ(c.box->position(), frame->position());
        EXPECT_EQ(c.box->maxLength(), c.maxLength);
        EXPECT_EQ(c.box->inputMode(), lumen::EditBox::InputMode::Any);
        ASSERT_NE(c.box->background(), nullptr);
        EXPECT_EQ(c.box->background()->imageName(), "Button_Image.png");
    }
    EXPECT_FLOAT_EQ(writer_->textBox()->fontSize(), 14);
    // The text label takes the text frame's height, and starts empty.
    auto* label = dynamic_cast<lumen::Label*>(findMember(writer_.get(), "m_pContentLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fixedSize().height, findMember(writer_.get(), "m_pInputSprite")->contentSize().height);
    EXPECT_EQ(content(), "");
}

TEST_F(MailSendLayerTest, EditingMovesTheBoxAsideAndLeavesItsTextInTheLabel) {
    lumen::EditBox* titleBox = writer_->titleBox();
    lumen::EditBox* textBox = writer_->textBox();
    lumen::Node* hint = findMember(writer_.get(), "m_pInputLabel");
    ASSERT_NE(hint, nullptr);

    // The title: emptied when editing begins, shown as it is typed.
    titleBox->beginEdit();
    EXPECT_FLOAT_EQ(titleBox->position().x, MailSendLayer::kEditingX);
    EXPECT_EQ(title(), "");
    titleBox->type("Hi");
    EXPECT_EQ(title(), "Hi");
    titleBox->endEdit();
    // The title box returns to the x of its label, while the text box further down returns to the
    // x of its frame.
    EXPECT_FLOAT_EQ(titleBox->position().x, findMember(writer_.get(), "m_pTitleLabel")->position().x);
    // Once editing ends the label alone holds what was written, so the tests read results from the
    // labels and not from the boxes.
    EXPECT_EQ(titleBox->text(), "");
    EXPECT_EQ(title(), "Hi");
    // Editing it again starts from nothing; ending empty shows the hint.
    titleBox->beginEdit();
    EXPECT_EQ(title(), "");
    titleBox->endEdit();
    // The title's hint is written into the title label itself, so a label that isn't empty doesn't
    // mean a title was entered. The text has a separate hint node, which is hidden instead.
    EXPECT_EQ(title(), "请输入标题");

    // The text: the box takes up what was written, the hint goes meanwhile.
    EXPECT_EQ(write(textBox, "See"), 3u);
    textBox->beginEdit();
    EXPECT_FLOAT_EQ(textBox->position().x, MailSendLayer::kEditingX);
    // Unlike the title, the text is loaded back into the box, so typing " you" after "See" gives
    // "See you".
    EXPECT_EQ(textBox->text(), "See");
    EXPECT_FALSE(hint->visible());
    textBox->type(" you");
    EXPECT_EQ(content(), "See you");
    textBox->endEdit();
    EXPECT_FLOAT_EQ(textBox->position().x, findMember(writer_.get(), "m_pInputSprite")->position().x);
    EXPECT_EQ(textBox->text(), "");
    EXPECT_EQ(content(), "See you");
    EXPECT_FALSE(hint->visible());
}

TEST_F(MailSendLayerTest, TheBoxesCountCharactersNotBytes) {
    struct Case {
        const char* name;
        bool titleBox;
        std::string typed;
        size_t taken;
        std::string kept;
    };
    const std::string han = "邮";                 // three bytes
    const std::string face = "\xF0\x9F\x98\x80";  // four bytes
    // Each limit is tried at its edge and one past it. In the mixed row each piece is three
    // characters in 3 + 4 + 1 = 8 bytes, so 50 pieces are exactly 150 characters but 400 bytes; a
    // limit counted in bytes would cut it short.
    const Case cases[] = {
        {"title of 25", true, repeat("a", 25), 25, repeat("a", 25)},
        {"title of 26", true, repeat("a", 26), 25, repeat("a", 25)},
        {"title of 25 Chinese", true, repeat(han, 25), 25, repeat(han, 25)},
        {"title of 26 Chinese", true, repeat(han, 26), 25, repeat(han, 25)},
        {"text of 150", false, repeat("b", 150), 150, repeat("b", 150)},
        {"text of 151", false, repeat("b", 151), 150, repeat("b", 150)},
        {"text of 150 mixed", false, repeat(han + face + "c", 50), 150, repeat(han + face + "c", 50)},
        {"text of 151 Chinese", false, repeat(han, 151), 150, repeat(han, 150)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new writer for each case, because a text box takes up its earlier text, which would
        // use up part of the 150.
        ASSERT_NO_FATAL_FAILURE(openWriter());
        lumen::EditBox* box = c.titleBox ? writer_->titleBox() : writer_->textBox();
        EXPECT_EQ(write(box, c.typed), c.taken);
        EXPECT_EQ(c.titleBox ? title() : content(), c.kept);
    }
}

TEST_F(MailSendLayerTest, SendingWithoutATitleOrATextShowsTheAlertAndSendsNothing) {
    struct Case {
        const char* name;
        // An empty string differs from null: the box is still opened and closed, with nothing
        // typed.
        const char* title;  // null: never edited
        const char* text;
    };
    const Case cases[] = {
        {"a title, no text", "Hi", nullptr},
        {"a text, no title", nullptr, "See you"},
        {"a title, the text emptied", "Hi", ""},
        {"neither", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openWriter());
        if (c.title != nullptr) write(writer_->titleBox(), c.title);
        if (c.text != nullptr) write(writer_->textBox(), c.text);
        // Both counts are taken just before the press, so that alerts and requests from earlier
        // cases or from opening the writer don't count.
        const size_t alerts = alertsShown().size();
        const size_t from = server_.requests().size();
        ASSERT_TRUE(press(writer_.get(), "on_send_message_click"));
        EXPECT_TRUE(kindsOf(sentSince(from)).empty());
        ASSERT_TRUE(settle());
        ASSERT_EQ(alertsShown().size(), alerts + 1);
        EXPECT_EQ(alertsShown().back(), (AlertShown{"提示", "未输入标题或内容", "确定"}));
        EXPECT_EQ(writer_->parent(), GameLayer::shareScene());
        ASSERT_TRUE(press(root(), "on_one_button_click"));  // the alert lies over the writer
    }
}

TEST_F(MailSendLayerTest, AMailWithATitleAndATextIsSentAndTheWriterGoes) {
    EXPECT_EQ(write(writer_->titleBox(), "Hi"), 2u);
    EXPECT_EQ(write(writer_->textBox(), "See you"), 7u);
    // The reply is scripted before the press, so it is ready when the request arrives.
    script(kAction, kSendAction, json(kOk));
    ASSERT_TRUE(press(writer_.get(), "on_send_message_click"));
    ASSERT_TRUE(settle());
    // Comparing the whole list also proves that the mail was sent exactly once; id is the receiver
    // set in openWriter().
    EXPECT_EQ(paramsOf(kAction, kSendAction),
              (std::vector<Json::Value>{json(R"({"id": 31, "t": "Hi", "ct": "See you"})")}));
    EXPECT_EQ(writer_->parent(), nullptr);
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{"发送成功"}));
}

TEST_F(MailSendLayerTest, ARefusedMailKeepsTheWriterWithItsTexts) {
    write(writer_->titleBox(), "Hi");
    write(writer_->textBox(), "See you");
    script(kAction, kSendAction, json(kFailed));
    ASSERT_TRUE(press(writer_.get(), "on_send_message_click"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(writer_->parent(), GameLayer::shareScene());
    // Both labels keep their texts after the refusal, so nothing has to be typed again.
    EXPECT_EQ(title(), "Hi");
    EXPECT_EQ(content(), "See you");
    EXPECT_EQ(alertTexts(), (std::vector<std::string>{errorText()}));
}

TEST_F(MailSendLayerTest, TheBackButtonRemovesTheWriter) {
    ASSERT_TRUE(press(writer_.get(), "on_back_click"));
    EXPECT_EQ(writer_->parent(), nullptr);
}
