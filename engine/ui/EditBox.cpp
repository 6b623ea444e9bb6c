/*
 * Holds a field's text and edits it one UTF-8 character at a time. A tap or a direct call to
 * beginEdit starts the editing state, type filters and appends, and endEdit closes it; type itself
 * doesn't look at that state. The length limit, the typing loop and the password mask all split
 * text with charLength, so they agree on what one character is.
 */
#include "engine/ui/EditBox.h"

#include "engine/base/RefGuard.h"
#include "engine/core/Engine.h"

namespace lumen {

namespace {

bool continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The byte length of the UTF-8 character at `pos`: its lead byte and the
// continuation bytes after it (a stray byte counts as one character).
size_t charLength(const std::string& text, size_t pos) {
    unsigned char lead = static_cast<unsigned char>(text[pos]);
    // The lead byte's high bits give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is 0xE,
    // so three.
    size_t expected = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    size_t length = 1;
    // Stops early at the end of the text or at a byte that doesn't continue the character. The
    // result is at least 1, so loops stepping by it always advance.
    while (length < expected && pos + length < text.size() &&
           continuation(static_cast<unsigned char>(text[pos + length]))) {
        ++length;
    }
    return length;
}

}  // namespace

EditBox::EditBox(Size size, NinePatch* background) : background_(background) {
    setAnchor(Point(0.5f, 0.5f));
    setContentSize(size);
    if (background_) {
        background_->setPreferredSize(size);
        background_->setPosition(size.width / 2, size.height / 2);
        addChild(background_.get(), -1);
    }
}

EditBox* EditBox::create(Size size, NinePatch* background) { return createNode<EditBox>(size, background); }

size_t EditBox::codePoints(const std::string& text) {
    size_t count = 0;
    for (size_t pos = 0; pos < text.size(); pos += charLength(text, pos)) ++count;
    return count;
}

void EditBox::beginEdit() {
    if (editing_) return;
    // Set before the delegate is called, so a beginEdit from inside editBegan returns at once.
    editing_ = true;
    RefGuard keep(this);
    if (delegate_ != nullptr) delegate_->editBegan(this);
}

size_t EditBox::type(const std::string& text) {
    RefGuard keep(this);
    size_t taken = 0;
    for (size_t pos = 0, n = 0; pos < text.size(); pos += n) {
        n = charLength(text, pos);
        bool digit = n == 1 && text[pos] >= '0' && text[pos] <= '9';
        // A refused character is skipped and the rest still tried: "a1b2" in numeric mode adds
        // "12" and returns 2.
        if (mode_ == InputMode::Numeric && !digit) continue;
        // Counted afresh each time, since the delegate may have replaced the text in textChanged.
        if (maxLength_ != 0 && codePoints(text_) >= maxLength_) continue;
        text_.append(text, pos, n);
        ++taken;
        // The delegate gets a copy, so calling setText from there doesn't alter the string it is
        // reading.
        if (delegate_ != nullptr) delegate_->textChanged(this, std::string(text_));
    }
    return taken;
}

void EditBox::endEdit() {
    if (!editing_) return;
    editing_ = false;
    RefGuard keep(this);
    if (delegate_ != nullptr) delegate_->editReturned(this);
    // Tested again because editReturned may have cleared the delegate.
    if (delegate_ != nullptr) delegate_->editEnded(this);
}

void EditBox::registerInput() {
    if (Engine* engine = Engine::current()) engine->touches().addTargeted(this, this, 0, true);
}

bool EditBox::onTouchBegan(Touch* touch) {
    return onStage() && visibleOnScreen() && worldBounds().contains(touch->location());
}

void EditBox::onTouchEnded(Touch* touch) {
    // Checked again at release: a finger that slid off the box doesn't begin editing.
    if (onStage() && visibleOnScreen() && worldBounds().contains(touch->location())) beginEdit();
}

std::string EditBox::describe() const {
    std::string shown = password_ ? std::string(codePoints(text_), '*') : text_;
    std::string line = "text=\"" + shown + "\"";
    if (mode_ == InputMode::Numeric) line += " numeric";
    if (maxLength_ != 0) line += " max=" + std::to_string(maxLength_);
    if (editing_) line += " editing";
    return line;
}

}  // namespace lumen
