/*
 * Plays a clip by moving a progress counted in passes, not seconds, and writing the frame found
 * there to the bound objects. Play binds the clip's channels and seeks to the start; Advance then
 * moves on, gathers the events passed, samples, and raises them last.
 */
#include "platform/animation/clip_player.h"

namespace platform {

void ClipPlayer::Describe(Fields& fields) {
    AnimationPlayer::Describe(fields);
    fields.Optional("clips", m_clips);
    fields.Optional("play", m_playOnEnable);
    fields.Optional("speed", m_speed);
    fields.Check(m_playOnEnable.empty() || m_clips.contains(m_playOnEnable), "'play' names none of the clips");
}

void ClipPlayer::OnEnable() {
    AnimationPlayer::OnEnable();
    if (!m_playOnEnable.empty())
        Play(m_playOnEnable);
}

const AnimationClip* ClipPlayer::FindClip(std::string_view name) const {
    const auto found = m_clips.find(name);
    return found == m_clips.end() ? nullptr : found->second;
}

bool ClipPlayer::Play(std::string_view name, std::optional<bool> loop) {
    const AnimationClip* clip = FindClip(name);
    if (!clip)
        return false;
    m_current = clip;
    m_target.Bind(Object(), clip->Channels());
    // A clip without length cannot loop; its first advance takes progress straight to 1 and ends
    // it.
    m_isLooping = loop.value_or(clip->IsLooping()) && clip->Length() > 0;
    // Comparing counts ends the play at a deactivation even if the object is active again by the
    // next advance.
    m_deactivationsAtPlay = Object().DeactivationCount();
    m_isPlaying = true;
    Seek(0);
    return true;
}

bool ClipPlayer::IsPlaying() const {
    return m_isPlaying && Object().DeactivationCount() == m_deactivationsAtPlay;
}

void ClipPlayer::Advance(float seconds) {
    if (!IsPlaying())
        return;
    const double from = m_progress;
    // With a 2 s clip at speed 1, 0.5 s adds 0.25.
    m_progress = m_current->Length() > 0 ? m_progress + seconds * m_speed / m_current->Length() : 1;
    m_current->CollectEvents(from, m_progress, std::exchange(m_isAtStart, false), m_isLooping, m_events.Pending());
    // Settled before sampling and raising events, since code run by either may call Play or Stop,
    // and its choice must stand.
    m_isPlaying = m_isLooping || m_progress < 1;
    Sample();
    m_events.Raise(Object(), OnClipEvent);
}

float ClipPlayer::Progress() const {
    // While looping, progress keeps growing, so 2.25 reads as 0.25; otherwise it stays at the end.
    return static_cast<float>(m_isLooping ? m_progress - std::floor(m_progress) : std::min(m_progress, 1.0));
}

float ClipPlayer::CurrentTime() const {
    return m_current ? Progress() * m_current->Length() : 0;
}

void ClipPlayer::Seek(float seconds) {
    if (!m_current)
        return;
    m_progress = InverseLerp(0, m_current->Length(), seconds);
    m_isAtStart = true;
    Sample();
}

void ClipPlayer::Sample() {
    const AnimationClip* clip = m_current;
    const AnimationClip::Frames frames = clip->At(Progress());
    // Activating an object runs its code, which may play another clip.
    for (size_t i = 0; i < clip->Channels().size() && m_current == clip; ++i) {
        const ValueKind kind = clip->Channels()[i].kind;
        const Vector4 value = frames.Value(i, kind);
        m_target.Write(i, kind == ValueKind::Rotation ? Pack(Unpack<Quaternion>(value).Normalized()) : value);
    }
}

} // namespace platform
