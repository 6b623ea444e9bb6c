/*
 * Keeps a text with its font definition and derives the node's content size by estimate, without
 * consulting a font. The setters that can affect the size store their value and then call
 * `resize`. The colour is held both in the node and in the definition, and the two colour-changing
 * setters update both.
 */
#include "engine/scene/Label.h"

namespace lumen {

Label::Label(const std::string& text, const std::string& font, float size) : text_(text) {
    definition_.fontName = font;
    definition_.fontSize = size;
    setAnchor(Point(0.5f, 0.5f));
    resize();
}

Label* Label::create(const std::string& text, const std::string& font, float size) {
    return createNode<Label>(text, font, size);
}

Label* Label::createWithDefinition(const std::string& text, const TextDefinition& definition) {
    Label* label = create(text, definition.fontName, definition.fontSize);
    label->setTextDefinition(definition);
    return label;
}

void Label::setTextDefinition(const TextDefinition& definition) {
    definition_ = definition;
    Node::setColor(definition.fillColor);
    resize();
}

void Label::setString(const std::string& text) {
    text_ = text;
    resize();
}

void Label::setFontSize(float size) {
    definition_.fontSize = size;
    resize();
}

void Label::setFixedSize(Size size) {
    fixed_ = size;
    resize();
}

void Label::setColor(Color3B c) {
    Node::setColor(c);
    definition_.fillColor = c;
}

Size Label::measure(const std::string& text, float fontSize) {
    float width = 0;
    for (char ch : text) {
        auto byte = static_cast<unsigned char>(ch);
        // Continuation bytes (10xxxxxx) belong to the code point before.
        if ((byte & 0xC0) == 0x80) continue;
        // An ASCII character counts half the font size, any other code point the full size: "A"
        // and one three-byte character at size 20 give 10 + 20 = 30 wide, and 24 high.
        width += byte < 0x80 ? 0.5f * fontSize : fontSize;
    }
    return Size(width, 1.2f * fontSize);
}

// A default `Size` stands for no fixed size, so passing one to `setFixedSize` returns the label to
// measuring.
void Label::resize() { setContentSize(fixed_ != Size() ? fixed_ : measure(text_, definition_.fontSize)); }

std::string Label::describe() const { return "text=\"" + text_ + "\""; }

}  // namespace lumen
