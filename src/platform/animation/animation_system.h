#pragma once

#include "platform/scene/component.h"

namespace platform {

/// A component that is advanced in the animation phase of every frame while it is enabled.
class AnimationPlayer : public Component {
public:
    /// Moves on by that many seconds, poses the objects and raises the clip events that were passed.
    virtual void Advance(float seconds) = 0;

    void Describe(Fields& fields) override { fields.Optional("unscaledTime", m_usesUnscaledTime); }

protected:
    void OnEnable() override;

private:
    friend class AnimationSystem;

    bool m_usesUnscaledTime = false;
    bool m_isListed = false;
};

class AnimationSystem : public Tracked {
public:
    AnimationSystem();

    void Add(AnimationPlayer& player);

private:
    void Step();

    std::vector<Ref<AnimationPlayer>> m_players;
};

} // namespace platform
