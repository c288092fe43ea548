/*
 * Declares the component that turns a wanted emotion into a playing one, on the owner and on its
 * copies alike. Bind has to come before the other calls, since they use m_character.
 */
#pragma once

#include "game/character/combat/api/emotion_manager.h"
#include "game/character/motion/api/animation_events.h"
#include "platform/audio/audio_source.h"
#include "platform/render/effects/particle_system.h"
#include "platform/rooms/remote_call.h"

namespace game {

struct EmotionConfig;

class EmotionManager final : public NetworkComponent, public IEmotionManager {
public:
    void Bind(ICharacterHandler& character) override;
    void OnPostStartInit() override;
    void OnUpdate() override;
    void ShowEmotion(const ItemConfig* itemConfig) override;

    void Describe(Fields& fields) override { fields.Required("audioSource", m_audioSource); }

private:
    void OnDisable() override;
    bool IsInterrupted();
    void Begin();
    void End();
    void SetWeight(float weight);
    void OnAnimEmotionEvent(const ClipEvent& event);
    void StopEffects();

    void OnEmotionRPC(bool enabled, uint8_t emotionId);
    // Carries the owner's starts and stops to the copies; the id means nothing when enabled is
    // false.
    RemoteCall<&EmotionManager::OnEmotionRPC> m_announce{this, "OnEmotionRPC", From::Owner};

    Ref<AudioSource> m_audioSource;
    Ref<ICharacterHandler> m_character;
    /// What the player asks for, or on a copy what the owner has announced.
    const EmotionConfig* m_wanted = nullptr;
    // What Begin last started, or null. It trails m_wanted until the next OnUpdate.
    const EmotionConfig* m_playing = nullptr;
    /// Each effect that the dances have started, once.
    std::vector<Ref<ParticleSystem>> m_activeEmotionsEffects;
    // Current weight of the emotion layer, from 0 to 1.
    float m_weight = 0;
    // Movement input at the previous update, kept to notice its start.
    bool m_wasMoving = false;
};

} // namespace game
