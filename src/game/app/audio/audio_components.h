#pragma once

#include "game/core/prelude.h"
#include "platform/audio/audio_source.h"

namespace platform {
class Collider;
class Slider;
} // namespace platform

namespace game {

class ICharacterHandler;
struct CharacterData;

/// Clicks for the button or the toggle on its object.
class ButtonSound final : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("soundName", m_soundName); }
    void SetSoundName(std::string soundName) { m_soundName = std::move(soundName); }

private:
    void OnStart() override;
    void Play();

    std::string m_soundName = "click";
};

/// Ticks each time that its object's slider has moved by a share of its range.
class SliderSound final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    void OnValueChanged();

    std::string m_soundName = "slider_step";
    float m_playSoundEveryPercent = 0.05f;
    Ref<Slider> m_slider;
    float m_lastShare = 0;
};

/// Ticks each time that its object's slider passes a whole number.
class WhileNumberSliderSound final : public Component {
public:
    void Describe(Fields& fields) override { fields.Optional("soundName", m_soundName); }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnValueChanged(float value);

    std::string m_soundName = "slider_step";
    int m_lastValue = 0;
};

/// Plays its object's source again and again, with pauses of real time.
class AudioPlayerLoopWithDelay final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { Start(PlayForEver(&Object().Require<AudioSource>())); }
    Sequence PlayForEver(Ref<AudioSource> source);

    float m_startDelay = 15;
    float m_rePlayDelay = 35;
};

/// Turns its object's source down while the watched character is outside the safe zone.
class AudioAmbient final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateStep() override;

    void FollowCamera();
    void Watch(const CharacterData* character);
    void SetInside(bool isInside);

    float m_outBlueZoneVolumeMul = 0.4f;
    /// Something else sets this source's volume anew in every frame.
    bool m_isEdgeBlueZoneAudioSource = false;
    Ref<AudioSource> m_source;
    Ref<ICharacterHandler> m_watched;
    float m_initialVolume = 1;
    bool m_inBlueZoneState = false;
};

/// Plays its object's source from when someone enters its trigger until anyone leaves it.
class AudioSourceSpaceRestrictor final : public Component {
public:
    void Describe(Fields& fields) override { fields.Required("whoCanDetectedLayer", m_whoCanDetectedLayer); }

private:
    void OnCreate() override;
    void OnEnter(const Collider& other);
    void OnExit(const Collider& other);

    LayerMask m_whoCanDetectedLayer;
    Ref<AudioSource> m_source;
};

} // namespace game
