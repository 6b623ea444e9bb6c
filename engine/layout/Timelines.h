#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/actions/CallFunc.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace lumen {

class TimelineDelegate;

// The animation manager of one layout file: its named timelines, one of
// which runs at a time. Retained by its owner.
//
// A timeline animates node properties along keyframes (numbers linearly;
// visibility and the sprite frame in steps), calls its callback keyframes
// in time order, and when it ends sets the final values and tells the
// delegate once. A new run replaces the running timeline, which is then not
// reported; a timeline may be started from inside that report. The manager
// ticks only while its root is on the stage; the root's cleanup stops it.
class Timelines : public Ref {
public:
    enum class Prop { Opacity, Position, Scale, Rotation, Color, Visible, Frame };

    struct Key {
        int64_t at = 0;  // microseconds
        double v[3] = {0, 0, 0};
        bool on = false;
        std::string frame;
    };
    struct Track {
        Node* node = nullptr;  // a node of the root's tree
        RefPtr<Node> keep;     // holds it, unless it is the root (the owner)
        Prop prop = Prop::Opacity;
        std::vector<Key> keys;
    };
    struct Callback {
        int64_t at = 0;
        std::string name;
        SEL_CallFuncN selector = nullptr;
    };
    struct Timeline {
        std::string name;
        int64_t duration = 0;
        std::vector<Track> tracks;
        std::vector<Callback> callbacks;  // in time order
    };

    explicit Timelines(Node* root) : root_(root) {}
    ~Timelines() override;

    Node* root() const { return root_; }
    void add(Timeline timeline);
    std::vector<std::string> names() const;
    bool has(const std::string& name) const;

    TimelineDelegate* delegate() const { return delegate_; }
    void setDelegate(TimelineDelegate* delegate) { delegate_ = delegate; }

    // An unknown name logs and changes nothing.
    bool play(const std::string& name);
    const std::string& running() const { return running_; }
    float elapsed() const { return static_cast<float>(elapsed_ / 1e6); }
    // Runs the running timeline to its end now (callbacks, final values and
    // the report), as if its time had passed.
    void finishRunning();
    void stop();

private:
    const Timeline* find(const std::string& name) const;
    void tick(int64_t dt);
    void apply(const Timeline& timeline, int64_t at);
    std::string timerKey() const;

    Node* root_;  // the owner: not retained
    std::vector<Timeline> timelines_;
    TimelineDelegate* delegate_ = nullptr;
    std::string running_;
    int64_t elapsed_ = 0;
    size_t nextCallback_ = 0;
    uint64_t generation_ = 0;
};

}  // namespace lumen
