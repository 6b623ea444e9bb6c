#pragma once
#include <functional>
#include <string>
#include "engine/base/RefPtr.h"

#include "engine/base/Ref.h"

class NewbieGUIBSceneLayer;

// What the host prints of the tutorial battle while its page is in the
// game: each state it enters but the back and forth between playing an
// action and waiting for the next, each action the card field is given,
// and the guide's notifications. Until the guide lands it plays the
// guide's part at the union-skill lesson: it has the skill played, and if
// the skill's animation has not resumed play after a while (its least form
// never ends), it tells the page the animation ended.
class TutorialWatch : public lumen::Ref {
public:
    using Print = std::function<void(const std::string& line)>;
    static constexpr double kSkillSeconds = 3.0;

    explicit TutorialWatch(Print print);
    ~TutorialWatch() override;

    // After a frame.
    void look();

    void onLesson(lumen::Ref*);
    void onLost(lumen::Ref*);

private:
    NewbieGUIBSceneLayer* page() const;
    double now() const;

    Print print_;
    bool watching_ = false;
    int state_ = -1;
    // The head of the tutorial's record queue at the last frame: the page
    // takes an action off the head as it plays it.
    lumen::RefPtr<lumen::Ref> head_;
    double lesson_at_ = -1;
};
