#pragma once
// A projectile of the card field: set its position, destination and fly
// time, add it, and it goes there at (screen width / time) points a second
// and removes itself on arrival.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

class FlyEffect;

class FlyEffectManage : public lumen::Node {
public:
    // Holding the FlyEffect read from the layout `name`; null (the reader
    // logged it) when there is no such layout.
    static FlyEffectManage* create_effect_name(const std::string& name);

    lumen::Point get_destination_point() const { return destination_; }
    void set_destination_point(lumen::Point point) { destination_ = point; }
    // The time of a flight across the whole screen width, in seconds.
    float get_time() const { return time_; }
    void set_time(float seconds) { time_ = seconds; }

    void onEnter() override;

protected:
    ~FlyEffectManage() override = default;

private:
    lumen::Point destination_;
    float time_ = 0;
};
