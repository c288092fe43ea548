#pragma once

#include "game/character/motion/api/animation_events.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_id.h"

namespace platform {
class Animator;
}

namespace game {

/// Sits beside an animator and passes on what its clips announce, as events or, with `receiveFromCurves`, as curves
/// named after the events, which count once each time they rise.
class AnimationEventsReceiver final : public Component, public IAnimationEventsReceiver, public ClipEventListener {
public:
    static constexpr size_t k_initialCapacity = 20;

    void OnAnimEvent(const ClipEvent& event) override;
    void OnAnimEmotionEvent(const ClipEvent& event) override;
    void OnClipEvent(const ClipEvent& event) override;

    void Describe(Fields& fields) override { fields.Optional("receiveFromCurves", m_receiveFromCurves); }

private:
    struct HashedEvent {
        AnimatorId hash;
        AnimationEvents eventKey;
        float prevValue = 0;
    };

    void OnCreate() override;
    void LateStep() override;

    bool m_receiveFromCurves = false;
    Ref<Animator> m_animator;
    std::vector<HashedEvent> m_curveHashedEvents;
};

} // namespace game
