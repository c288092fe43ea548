#pragma once

#include "tools/bake/clips/timeline.h"

namespace bake {

/// The feet of a walk or run. A planted foot moves backwards at exactly the ground speed, and so does not slide.
/// The right foot lands at the start of the clip, the left one halfway.
class Gait {
public:
    Gait(const Value& source, const Model& model, float length);

    /// Sets the goals of both feet. `phase` runs from 0 to 1 through the clip.
    void Step(float phase, Moment& moment) const;

private:
    struct FootState {
        /// Along the direction of travel.
        float ahead = 0;
        float height = 0;
        /// Degrees that the heel is raised.
        float pitch = 0;
    };

    FootState Planted(float progress) const;
    FootState Swinging(float progress) const;

    std::array<int, 2> m_feet{};
    /// Of the right ankle, standing.
    Vector3 m_ankle;
    Vector3 m_heading;
    /// The part of the cycle that a foot spends on the ground.
    float m_contact;
    float m_stride;
    float m_lift;
    float m_roll;
    float m_toe;
    float m_toeOut;
    float m_stagger;
    float m_trail;
};

} // namespace bake
