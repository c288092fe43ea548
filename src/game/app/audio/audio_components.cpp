/*
 * Connects sounds to the things that set them off: widgets, timers, trigger volumes and the zone
 * state of the watched character. The widget components subscribe to their object's events and
 * play a named sound through the audio manager, while the others work on the `AudioSource` of
 * their own object. The ambient component has the longest path: it waits for a local camera,
 * follows the character which that camera spectates, and turns the character's zone state into a
 * volume.
 */
#include "game/app/audio/audio_components.h"

#include "game/app/api/audio_manager.h"
#include "game/app/api/game.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/character_data.h"
#include "game/data/api/gameplay_data.h"
#include "game/match/api/game_processor.h"
#include "game/ui/framework/api/ui_toggle.h"
#include "platform/physics/collider.h"
#include "platform/ui/widgets/slider.h"
#include "platform/ui/widgets/toggle.h"

namespace game {
namespace {

// Takes the first character that has a local camera and skips empty entries. Null is a normal
// answer, for example before the match has set up its characters.
ILocalCamera* LocalPlayersCamera() {
    for (ICharacterHandler* character : Game::CoreHandle().GameplayData().Characters())
        if (character && character->LocalCamera())
            return character->LocalCamera();
    return nullptr;
}

// The handle is tested first, so that `CoreHandle()` is not called when there is none.
bool HasMatchRunner() {
    return Game::HasCoreHandle() && Game::CoreHandle().Has<IGameProcessor>();
}

} // namespace

// Subscribes to whichever of the three widgets the object has; a toggle sounds when switched on
// and when switched off.
void ButtonSound::OnStart() {
    if (Button* button = Object().Find<Button>())
        button->OnClickEvent.Add(this, &ButtonSound::Play);
    if (Toggle* toggle = Object().Find<Toggle>())
        toggle->OnValueChangedEvent.Add(this, &ButtonSound::Play);
    if (UIToggle* toggle = Object().Find<UIToggle>())
        toggle->OnValueChangedEvent.Add(this, &ButtonSound::Play);
}

void ButtonSound::Play() {
    Game::CoreHandle().AudioManager().PlaySound(m_soundName);
}

void SliderSound::Describe(Fields& fields) {
    fields.Optional("soundName", m_soundName);
    fields.Optional("playSoundEveryPercent", m_playSoundEveryPercent);
}

void SliderSound::OnStart() {
    m_slider = Object().Find<Slider>();
    // Without a slider nothing is subscribed, so `OnValueChanged` can use `m_slider` unchecked.
    if (!m_slider)
        return;
    m_lastShare = m_slider->NormalizedValue();
    m_slider->OnValueChangedEvent.Add(this, &SliderSound::OnValueChanged);
}

// The reference share moves only when a tick plays, so small steps add up. With 0.05 and a
// reference of 0.50, a move to 0.53 is silent and 0.56 ticks and becomes the new reference. One
// big jump gives a single tick.
void SliderSound::OnValueChanged() {
    if (std::abs(m_slider->NormalizedValue() - m_lastShare) < m_playSoundEveryPercent)
        return;
    m_lastShare = m_slider->NormalizedValue();
    Game::CoreHandle().AudioManager().PlaySound(m_soundName);
}

void WhileNumberSliderSound::OnCreate() {
    Object().Require<Slider>().OnValueChangedEvent.Add(this, &WhileNumberSliderSound::OnValueChanged);
}

// Takes the slider's present value as the reference, so that the first change is not compared with
// an outdated number.
void WhileNumberSliderSound::OnEnable() {
    m_lastValue = TruncateToInt(Object().Require<Slider>().Value());
}

void WhileNumberSliderSound::OnValueChanged(float value) {
    const int whole = TruncateToInt(value);
    // Stores the new whole number and compares it with the old one in one step: 2.9 to 3.1 ticks,
    // 3.1 to 3.8 does not.
    if (std::exchange(m_lastValue, whole) != whole)
        Game::CoreHandle().AudioManager().PlaySound(m_soundName);
}

void AudioPlayerLoopWithDelay::Describe(Fields& fields) {
    fields.Optional("startDelay", m_startDelay);
    fields.Optional("rePlayDelay", m_rePlayDelay);
}

// The first round waits `m_startDelay`, later ones `m_rePlayDelay`, counted from the end of the
// previous playback. A source without a clip at the start of a round ends the sequence for good,
// as only `OnStart` starts it.
Sequence AudioPlayerLoopWithDelay::PlayForEver(Ref<AudioSource> source) {
    for (float delay = m_startDelay; source->Clip(); delay = m_rePlayDelay) {
        co_await RealSeconds(delay);
        source->Play();
        co_await While([&] { return source->IsPlaying(); });
    }
}

void AudioAmbient::Describe(Fields& fields) {
    fields.Optional("outBlueZoneVolumeMul", m_outBlueZoneVolumeMul);
    fields.Optional("isEdgeBlueZoneAudioSource", m_isEdgeBlueZoneAudioSource);
}

void AudioAmbient::OnCreate() {
    m_source = &Object().Require<AudioSource>();
    m_source->Stop();
    // The authored volume is kept, because `SetInside` overwrites the source's own.
    m_initialVolume = m_source->volume;
}

void AudioAmbient::OnEnable() {
    if (!HasMatchRunner())
        return;
    // A level is enabled while its match is still loading, before there is any camera to follow.
    if (LocalPlayersCamera())
        FollowCamera();
    else
        Game::CoreHandle().GameProcessor().OnGameLaunchedEvent.Add(this, &AudioAmbient::FollowCamera);
}

void AudioAmbient::OnDisable() {
    if (!HasMatchRunner())
        return;
    Game::CoreHandle().GameProcessor().OnGameLaunchedEvent.RemoveAll(this);
    if (ILocalCamera* camera = LocalPlayersCamera())
        camera->SpectatedCharacterData.OnChangedEvent.RemoveAll(this);
    // Lets go of the character's event. Volume and zone state both stay as they were, so they
    // still match when the component is enabled again.
    Watch(nullptr);
}

void AudioAmbient::FollowCamera() {
    // The launch event is needed once per enabling; from here on the camera reports the changes.
    Game::CoreHandle().GameProcessor().OnGameLaunchedEvent.RemoveAll(this);
    if (ILocalCamera* camera = LocalPlayersCamera()) {
        camera->SpectatedCharacterData.OnChangedEvent.Add(this, &AudioAmbient::Watch);
        // The event only tells of later changes, so the present character is passed on by hand.
        Watch(camera->SpectatedCharacterData.Value());
    }
}

void AudioAmbient::Watch(const CharacterData* character) {
    // The old character has to be released before the reference is replaced, or its zone changes
    // would still set the volume.
    if (m_watched)
        m_watched->InsideBlueArea.OnChangedEvent.RemoveAll(this);
    m_watched = character ? character->characterHandler : Ref<ICharacterHandler>();
    if (!m_watched)
        return;
    m_watched->InsideBlueArea.OnChangedEvent.Add(this, &AudioAmbient::SetInside);
    SetInside(m_watched->InsideBlueArea.Value());
}

void AudioAmbient::SetInside(bool isInside) {
    // The exchange stands first so that the state is stored for an edge source too, where
    // `LateStep` reads it. The volume is worked out from the initial one, so crossings do not add
    // up: 0.5 becomes 0.2 outside and 0.5 again inside.
    if (std::exchange(m_inBlueZoneState, isInside) != isInside && !m_isEdgeBlueZoneAudioSource)
        m_source->volume = m_initialVolume * (isInside ? 1 : m_outBlueZoneVolumeMul);
}

// Multiplies the volume in place, which is right only because it is set anew in every frame.
// Otherwise 1 would sink to 0.4, 0.16 and on towards silence.
void AudioAmbient::LateStep() {
    if (m_isEdgeBlueZoneAudioSource && m_watched && !m_inBlueZoneState)
        m_source->volume *= m_outBlueZoneVolumeMul;
}

void AudioSourceSpaceRestrictor::OnCreate() {
    m_source = &Object().Require<AudioSource>();
    m_source->Stop();
    Collider& trigger = Object().Require<Collider>();
    trigger.OnTriggerEnterEvent.Add(this, &AudioSourceSpaceRestrictor::OnEnter);
    trigger.OnTriggerExitEvent.Add(this, &AudioSourceSpaceRestrictor::OnExit);
}

void AudioSourceSpaceRestrictor::OnEnter(const Collider& other) {
    // A second arrival does not start the sound from the beginning while it is playing.
    if (m_whoCanDetectedLayer.Contains(other.Object().Layer()) && !m_source->IsPlaying())
        m_source->Play();
}

void AudioSourceSpaceRestrictor::OnExit(const Collider& other) {
    if (m_whoCanDetectedLayer.Contains(other.Object().Layer()))
        m_source->Stop();
}

} // namespace game
