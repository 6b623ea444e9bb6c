#pragma once
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/TextDefinition.h"

namespace lumen {

// A text label (TrueType font). Nothing is rendered; its size follows a
// fixed metric so layouts can be checked: width = the sum over the text's
// characters of 0.5 x font size for ASCII and 1.0 x font size otherwise,
// height = 1.2 x font size; or the fixed size when one is set. Anchor at
// the centre.
class Label : public Node {
public:
    Label(const std::string& text, const std::string& font, float size);
    static Label* create(const std::string& text = std::string(), const std::string& font = std::string(),
                         float size = 16);
    static Label* createWithDefinition(const std::string& text, const TextDefinition& definition);

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    const std::string& fontName() const { return definition_.fontName; }
    void setFontName(const std::string& font) { definition_.fontName = font; }
    float fontSize() const { return definition_.fontSize; }
    void setFontSize(float size);
    // Width and height of the text box; (0, 0) clears it.
    void setFixedSize(Size size);
    Size fixedSize() const { return fixed_; }
    const TextDefinition& definition() const { return definition_; }
    // Font, size, fill colour and shadow at once; the text stays.
    void setTextDefinition(const TextDefinition& definition);
    void setColor(Color3B c) override;

    static Size measure(const std::string& text, float fontSize);

protected:
    std::string describe() const override;

private:
    void resize();

    std::string text_;
    TextDefinition definition_;
    Size fixed_;
};

}  // namespace lumen
