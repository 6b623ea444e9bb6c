#pragma once
#include "engine/actions/Progressable.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

namespace lumen {

// A progress timer built from a sprite: a bar that fills by its change
// rate ((1, 0) from the left, (0, 1) upwards) from its midpoint, or a
// radial sweep. The percentage is stored as given; only drawing clamps it
// to 0..100. Anchor at the centre; its content size is the sprite's.
class ProgressBar : public Node, public Progressable {
public:
    enum class Type { Radial, Bar };

    explicit ProgressBar(Sprite* sprite);
    static ProgressBar* create(Sprite* sprite);  // null for a null sprite

    Sprite* sprite() const { return sprite_.get(); }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    Point midpoint() const { return midpoint_; }
    void setMidpoint(Point p) { midpoint_ = p; }
    Point changeRate() const { return changeRate_; }
    void setChangeRate(Point p) { changeRate_ = p; }

    float percent() const override { return percent_; }
    void setPercent(float percent) override { percent_ = percent; }
    float drawnPercent() const;

protected:
    std::string describe() const override;

private:
    RefPtr<Sprite> sprite_;
    Type type_ = Type::Radial;
    Point midpoint_{0.5f, 0.5f};
    Point changeRate_{1, 1};
    float percent_ = 0;
};

}  // namespace lumen
