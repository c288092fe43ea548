/*
 * Works out what a source is playing from the clock alone. `m_stamp` is the moment for which the
 * stored positions hold; `CatchUp` advances them by the time since, scaled by pitch, and moves the
 * stamp. The setters of pitch, looping and play time call it first, or time already past would
 * count under the new settings. Each start takes a new id from `AudioScene`; an id of 0 means
 * stopped.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/internal/audio_scene.h"
#include "platform/scene/world.h"

namespace platform {
namespace {

// Both `Describe` and `SetPitch` hold the pitch to this floor, so positions never run backwards.
constexpr float k_lowestPitch = 0.01f;

// The id is tested first, because a stopped playback may have no clip.
bool PlaysAfter(const AudioSource::Playback& playback, double seconds) {
    return playback.id != 0 && (playback.isLooping || playback.position + seconds < playback.clip->Length());
}

} // namespace

void AudioListener::OnEnable() {
    // The listener enabled last takes over.
    Service<AudioScene>().listener = this;
}

void AudioSource::Describe(Fields& fields) {
    fields.Optional("clip", m_main.clip);
    fields.Optional("loop", m_main.isLooping);
    fields.Optional("pitch", m_pitch);
    fields.Optional("volume", volume);
    fields.Optional("spatialBlend", spatialBlend);
    fields.Optional("minDistance", minDistance);
    fields.Optional("maxDistance", maxDistance);
    fields.Optional("spread", spread);
    fields.Optional("priority", priority);
    fields.Optional("playOnEnable", playOnEnable);
    fields.Optional("group", group);
    fields.Check(m_pitch >= k_lowestPitch, "'pitch' must be above 0");
}

void AudioSource::OnEnable() {
    if (playOnEnable)
        Play();
}

void AudioSource::SetClip(const AudioClip* clip) {
    // Another clip keeps only the looping flag of the old playback, while the same clip plays on
    // undisturbed. One-shots are left alone.
    if (clip != m_main.clip)
        m_main = {.clip = clip, .isLooping = m_main.isLooping};
}

void AudioSource::SetLooping(bool isLooping) {
    CatchUp();
    m_main.isLooping = isLooping;
}

void AudioSource::SetPitch(float pitch) {
    CatchUp();
    m_pitch = std::max(k_lowestPitch, pitch);
}

float AudioSource::PlayTime() {
    CatchUp();
    return static_cast<float>(m_main.position);
}

void AudioSource::SetPlayTime(float seconds) {
    CatchUp();
    m_main.position = Clamp(seconds, 0, m_main.clip ? m_main.clip->Length() : 0);
    // A stopped source only keeps the position, and `Play` will start from there.
    if (m_main.id != 0)
        m_main.id = Announce();
}

void AudioSource::Play() {
    if (!m_main.clip || !IsActiveAndEnabled())
        return;
    CatchUp();
    // After `CatchUp`, an id means that the clip is still playing, so it starts over.
    if (m_main.id != 0)
        m_main.position = 0;
    m_main.id = Announce();
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    if (!clip || !IsActiveAndEnabled())
        return;
    // Without this, the next `CatchUp` would also advance the new shot by time from before it
    // began.
    CatchUp();
    m_oneShots.push_back({.clip = clip, .id = Announce(), .volume = volumeScale});
}

void AudioSource::Stop() {
    m_main.id = 0;
    m_main.position = 0;
    m_oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    const auto plays = [elapsed = Elapsed()](const Playback& playback) { return PlaysAfter(playback, elapsed); };
    return plays(m_main) || std::ranges::any_of(m_oneShots, plays);
}

// The inverse-distance law, faded so that it reaches silence where the game stops playing a sound at all.
float AudioSource::AttenuationAt(float distance) const {
    // With distances of 1 and 5, a sound at 3 gets 1/3 * (1 - 0.5²) = 0.25 when fully spatial, and
    // 0.625 at a blend of 0.5.
    const float inverse = distance > minDistance ? minDistance / distance : 1;
    const float fade = distance < maxDistance ? 1 - Square(InverseLerp(minDistance, maxDistance, distance)) : 0;
    return Lerp(1, inverse * fade, spatialBlend);
}

void AudioSource::CatchUp() {
    // Must be taken before the stamp moves, or it would be almost nothing.
    const double elapsed = Elapsed();
    m_stamp = Time::PreciseUnscaledNow();
    // A looping clip of 2 seconds at 1.5 goes on to 0.5 after another second. The position is
    // reset only when a playback has just ended, so one set while stopped survives.
    if (PlaysAfter(m_main, elapsed))
        m_main.position = std::fmod(m_main.position + elapsed, m_main.clip->Length());
    else if (std::exchange(m_main.id, 0) != 0)
        m_main.position = 0;

    std::erase_if(m_oneShots, [&](const Playback& shot) { return !PlaysAfter(shot, elapsed); });
    for (Playback& shot : m_oneShots)
        shot.position += elapsed;
}

// Counted in seconds of the clip: 2 seconds at a pitch of 1.5 are 3.
double AudioSource::Elapsed() const {
    return (Time::PreciseUnscaledNow() - m_stamp) * m_pitch;
}

std::uint64_t AudioSource::Announce() {
    AudioScene& scene = Service<AudioScene>();
    // Lists the source once, however many sounds it plays, and not at all while nothing is heard;
    // the id is given in either case.
    if (scene.isHeard && std::ranges::find(scene.sounding, this, &Ref<AudioSource>::Get) == scene.sounding.end())
        scene.sounding.emplace_back(this);
    return ++scene.lastPlaybackId;
}

} // namespace platform
