#pragma once
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

// One notice of the marquee along the top of the screen: its text, its
// colours (hexadecimal texts, read up to the first character that is not a
// hexadecimal digit), the time it stops being shown, how many times one
// showing scrolls it and the pause between two showings.
class NoticeObject : public lumen::Ref {
public:
    // White text on a dark grey strip.
    static constexpr const char* kDefaultTextColor = "0xFFFFFFs";
    static constexpr const char* kDefaultBgColor = "0x0F0F0Fs";

    static NoticeObject* create();
    // A new notice with the same values.
    static NoticeObject* createWithNotice(const NoticeObject* notice);

    const std::string& getText() const { return values_.text; }
    void setText(const std::string& text) { values_.text = text; }
    const std::string& getTextColor() const { return values_.textColor; }
    void setTextColor(const std::string& color) { values_.textColor = color; }
    const std::string& getBgColor() const { return values_.bgColor; }
    void setBgColor(const std::string& color) { values_.bgColor = color; }
    lumen::Color3B getTextColor3B() const;
    lumen::Color3B getBgColor3B() const;

    // Unix seconds: the notice is shown while this is not before now.
    int getEndTime() const { return values_.endTime; }
    void setEndTime(int seconds) { values_.endTime = seconds; }
    // Passes of the text per showing.
    int getRepeatCount() const { return values_.repeatCount; }
    void setRepeatCount(int count) { values_.repeatCount = count; }
    // Seconds between the end of one showing and the next.
    int getInterval() const { return values_.interval; }
    void setInterval(int seconds) { values_.interval = seconds; }

private:
    struct Values {
        std::string text;
        std::string textColor = kDefaultTextColor;
        std::string bgColor = kDefaultBgColor;
        int endTime = 0;
        int repeatCount = 1;
        int interval = 0;
    };
    Values values_;
};
