#pragma once

#include "game/core/prelude.h"
#include "platform/base/enum_names.h"

namespace platform {
struct ClipEvent;
}

namespace game {

/// Clips name these by number, and event curves by name.
// clang-format off
enum class AnimationEvents : uint8_t {
    FootStepL, FootStepR, ThrowGadget, EnableJets, ControlIsReady, play_liquid_emitter, stop_liquid_emitter,
    EquipedComplete, detach_clip, hide_clip, show_clip, attach_clip, pull_shutter, end_reloading,
    Fire, EndFire, TrailOff, TrailOn, hide_shell, show_shell, insert_shell, end_emotion,
};
ENUM_NAMES(AnimationEvents,
    FootStepL, FootStepR, ThrowGadget, EnableJets, ControlIsReady, play_liquid_emitter, stop_liquid_emitter,
    EquipedComplete, detach_clip, hide_clip, show_clip, attach_clip, pull_shutter, end_reloading,
    Fire, EndFire, TrailOff, TrailOn, hide_shell, show_shell, insert_shell, end_emotion);
// clang-format on

/// Hands on what the clips of one animator announce.
struct IAnimationEventsReceiver {
    Event<AnimationEvents> AnimEvent;
    /// An emotion's own events, other than its end.
    Event<const ClipEvent&> AnimEmotionEvent;

    virtual ~IAnimationEventsReceiver() = default;

    virtual void OnAnimEvent(const ClipEvent& event) = 0;
    virtual void OnAnimEmotionEvent(const ClipEvent& event) = 0;
};

} // namespace game
