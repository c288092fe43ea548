#pragma once

#include "platform/animation/animation_system.h"
#include "platform/animation/clip_target.h"

namespace platform {

/// Plays one named clip at a time, and writes nothing when none plays. While the component is enabled it advances by
/// itself; disabled, it is stepped by hand with `Advance`.
class ClipPlayer final : public AnimationPlayer {
public:
    Event<const ClipEvent&> OnClipEvent;

    /// Replaces the clip of that name.
    void AddClip(std::string_view name, const AnimationClip& clip) { m_clips[std::string(name)] = &clip; }
    const AnimationClip* FindClip(std::string_view name) const;

    /// Starts a clip and shows its first frame. False when there is none of that name. `loop` overrides the clip's own
    /// setting.
    bool Play(std::string_view name, std::optional<bool> loop = {});
    /// Leaves the objects as they are.
    void Stop() { m_isPlaying = false; }
    /// True from `Play` until the clip ends or is stopped, or the object is deactivated.
    bool IsPlaying() const;

    void Advance(float seconds) override;

    /// The clip that was played last.
    const AnimationClip* CurrentClip() const { return m_current; }
    /// Seconds into the current pass.
    float CurrentTime() const;
    /// Jumps, without raising the events in between, and shows that moment.
    void Seek(float seconds);
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = std::max(speed, 0.0f); }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    float Progress() const;
    void Sample();

    TextMap<const AnimationClip*> m_clips;
    std::string m_playOnEnable;
    float m_speed = 1;

    const AnimationClip* m_current = nullptr;
    ClipTarget m_target;
    ClipEventQueue m_events;
    double m_progress = 0;
    uint32_t m_deactivationsAtPlay = 0;
    bool m_isPlaying = false;
    bool m_isLooping = false;
    bool m_isAtStart = false;
};

} // namespace platform
