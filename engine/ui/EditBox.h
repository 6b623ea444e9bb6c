#pragma once
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/scene/NinePatch.h"

namespace lumen {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBegan(EditBox*) {}
    virtual void editEnded(EditBox*) {}
    virtual void textChanged(EditBox*, const std::string&) {}
    virtual void editReturned(EditBox*) {}
};

// A text field over a nine-patch background (a child stretched to the box,
// or none). There is no keyboard here: tests and tools drive it with
// beginEdit / type / endEdit (a tap inside it begins editing). Characters
// beyond the maximum length (in UTF-8 code points, 0 = no limit) are
// refused, as are non-digits in numeric mode; setText is not checked.
// The delegate hears editBegan, textChanged after every accepted
// character, then editReturned and editEnded. Anchor at the centre.
class EditBox : public Node, public TouchTarget {
public:
    enum class InputMode { Any, Numeric };

    EditBox(Size size, NinePatch* background);
    static EditBox* create(Size size, NinePatch* background);

    const std::string& text() const { return text_; }
    void setText(const std::string& text) { text_ = text; }
    float fontSize() const { return fontSize_; }
    void setFontSize(float size) { fontSize_ = size; }
    bool password() const { return password_; }
    void setPassword(bool on) { password_ = on; }
    InputMode inputMode() const { return mode_; }
    void setInputMode(InputMode mode) { mode_ = mode; }
    size_t maxLength() const { return maxLength_; }
    void setMaxLength(size_t n) { maxLength_ = n; }
    EditBoxDelegate* delegate() const { return delegate_; }
    void setDelegate(EditBoxDelegate* d) { delegate_ = d; }
    NinePatch* background() const { return background_.get(); }

    bool editing() const { return editing_; }
    // Each does nothing when the box is already in that state.
    void beginEdit();
    // Types the text character by character, editing or not (tools fill
    // fields directly); returns how many characters were taken.
    size_t type(const std::string& text);
    void endEdit();

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

    static size_t codePoints(const std::string& text);

protected:
    void registerInput() override;
    std::string describe() const override;

private:
    RefPtr<NinePatch> background_;
    EditBoxDelegate* delegate_ = nullptr;
    std::string text_;
    float fontSize_ = 16;
    bool password_ = false;
    InputMode mode_ = InputMode::Any;
    size_t maxLength_ = 0;
    bool editing_ = false;
};

}  // namespace lumen
