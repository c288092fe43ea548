/*
 * Turns what animations announce into AnimEvent and AnimEmotionEvent for listeners. Clip events
 * are sorted by name in OnClipEvent and passed on at once. Curves are gathered in OnCreate and
 * compared with their previous value in LateStep; without receiveFromCurves that list stays empty
 * and LateStep does nothing.
 */
#include "game/character/motion/animation/animation_events_receiver.h"

#include "platform/animation/animator.h"

namespace game {
namespace {

constexpr std::string_view k_endEmotion = "end_emotion";
constexpr std::string_view k_eventName = "OnAnimEvent";
constexpr std::string_view k_emotionEventName = "OnAnimEmotionEvent";
/// A foot is down while its curve stands at half or more.
constexpr float k_footDown = 0.5f;
constexpr float k_risen = 0.001f;

bool IsFootStep(AnimationEvents event) {
    return event == AnimationEvents::FootStepL || event == AnimationEvents::FootStepR;
}

} // namespace

void AnimationEventsReceiver::OnCreate() {
    if (!m_receiveFromCurves)
        return;
    m_animator = Object().Find<Animator>();
    if (!m_animator) {
        SetEnabled(false);
        return;
    }
    // Only events with a parameter of the same name in the animator are watched.
    m_curveHashedEvents.reserve(k_initialCapacity);
    for (const AnimationEvents event : EnumValues<AnimationEvents>())
        if (m_animator->HasParameter(EnumName(event)))
            m_curveHashedEvents.push_back({EnumName(event), event});
}

void AnimationEventsReceiver::OnClipEvent(const ClipEvent& event) {
    if (event.name == k_eventName)
        OnAnimEvent(event);
    else if (event.name == k_emotionEventName)
        OnAnimEmotionEvent(event);
}

void AnimationEventsReceiver::OnAnimEvent(const ClipEvent& event) {
    // The clip's number is used as the enum value itself, so a negative one or one past the last
    // is dropped.
    if (event.intValue >= 0 && static_cast<size_t>(event.intValue) < EnumValues<AnimationEvents>().size())
        AnimEvent(static_cast<AnimationEvents>(event.intValue));
}

void AnimationEventsReceiver::OnAnimEmotionEvent(const ClipEvent& event) {
    if (event.text == k_endEmotion)
        AnimEvent(AnimationEvents::end_emotion);
    else
        AnimEmotionEvent(event);
}

void AnimationEventsReceiver::LateStep() {
    for (HashedEvent& curve : m_curveHashedEvents) {
        const float value = m_animator ? m_animator->GetFloat(curve.hash) : 0;
        // A foot step going from 0.4 to 0.6 counts, and from 0.6 to 0.7 does not. Any other curve
        // must come back to 0 before it can count again.
        const bool rose = IsFootStep(curve.eventKey) ? curve.prevValue < k_footDown && value >= k_footDown
                                                     : curve.prevValue <= 0 && value >= k_risen;
        curve.prevValue = value;
        if (rose)
            AnimEvent(curve.eventKey);
    }
}

} // namespace game
