#pragma once

#include "game/core/prelude.h"

namespace game {

/// Clips name these by number.
// clang-format off
enum class AnimationEvents : uint8_t {
    FootStepL, FootStepR, ThrowGadget, EnableJets, ControlIsReady, play_liquid_emitter, stop_liquid_emitter,
    EquipedComplete, detach_clip, hide_clip, show_clip, attach_clip, pull_shutter, end_reloading,
    Fire, EndFire, TrailOff, TrailOn, hide_shell, show_shell, insert_shell, end_emotion,
};
// clang-format on

struct IAnimationEventsReceiver {
    Event<AnimationEvents> AnimEvent;
};

} // namespace game
