#pragma once

#include "game/character/motion/api/animation_events.h"
#include "game/character/motion/api/character_foot_steps_config.h"
#include "game/character/motion/api/character_foot_steps_listener.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/core/singleton.h"
#include "game/multiplayer/api/team.h"

namespace game {

/// One foot's probe: a small box under it that finds the ground it lands on.
class CharacterFootStepDetector final : public Component {
public:
    Event<Collider&, Vector3> OnFoostepDetectedEvent;

    void Bind(ICharacterHandler& character, ICharacterFootStepsConfig& config);
    /// Raises the event with the nearest ground under the foot, if there is any.
    void CheckGround();
    static Vector3 FindClosestPointOnBounds(const Collider& collider, Vector3 position);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;

    float m_heightOffetBox = -0.3f;
    float m_heightBox = 0.3f;
    float m_sizeXBox = 0.06f;
    float m_sizeZBox = 0.15f;

    Ref<ICharacterHandler> m_character;
    /// The character's own, whose surroundings it keeps for the probe.
    Ref<CharacterController> m_controller;
    const CharacterFootStepsConfig* m_config = nullptr;
    ArrayPool<Collider*>::Lease m_boxCollidersBuffer;
};

/// Turns a character's foot falls into dust and sound near the local camera, and farther off into noise for bots.
class CharacterFootStepsListener final : public Component, public ICharacterFootStepsListener {
public:
    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    void Bind(ICharacterHandler& character) override;

    void OnAnimEvent(AnimationEvents event);
    void OnFoostepDetectedFullLogic(Collider& ground, Vector3 position);
    void OnFoostepDetected(int32_t tagHash, Vector3 position, bool onlyForSensors);

    void Describe(Fields& fields) override;

private:
    bool IsDead() const;

    float m_distanceFullLogic = 40;
    Ref<CharacterFootStepDetector> m_leftLegFootStepDetector;
    Ref<CharacterFootStepDetector> m_rightLegFootStepDetector;
    const CharacterFootStepsConfig* m_config = nullptr;

    Ref<ICharacterHandler> m_character;
    float m_sqrMagFullLogic = 0;
    int32_t m_groundTag = 0;
};

/// One kind of ground: its dust and its sound, and quieter ones while crouching.
struct FootStepPresset {
    std::vector<std::string> tags;
    std::string vfxTag;
    std::string sfxTag;
    bool supportCrouhState = false;
    std::string vfxTagCrouch;
    std::string sfxTagCrouch;

    std::vector<int32_t> tagsHashes;
    int32_t vfxTagHashCode = 0;
    int32_t sfxTagHashCode = 0;
    int32_t vfxTagCrouchHashCode = 0;
    int32_t sfxTagCrouchHashCode = 0;

    void InitHashes();
    void Describe(Fields& fields);
};

/// The level's table from ground tags to footstep effects. A second one in a level removes itself.
class FootStepsManager final : public Component {
public:
    static Ref<FootStepsManager>& Instance() { return Singleton<FootStepsManager>::Get(); }

    const FootStepPresset* FindPreset(int32_t tagHash) const;
    /// The hashes of the dust and the sound; the crouched ones where the ground has them.
    static std::pair<int32_t, int32_t> EffectTagsOf(const FootStepPresset& preset, bool isCrouchState);
    void PlayEffectByTagHashCode(int32_t tagHash, Vector3 position, Quaternion rotation, bool isCrouchState,
                                 int ownerId, Team sourceTeam, bool onlyForSensors) const;

    void Describe(Fields& fields) override { fields.Required("footStepsPressets", m_footStepsPressets); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<FootStepPresset> m_footStepsPressets;
    std::unordered_map<int32_t, const FootStepPresset*> m_lookupTable;
};

} // namespace game
