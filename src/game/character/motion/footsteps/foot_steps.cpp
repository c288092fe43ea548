/*
 * Turns foot events of a character's animations into effects chosen by the tag of the ground. The
 * listener receives the event and, if the local camera is near, lets that foot's detector probe
 * for the ground; the detector reports back through its own event. Farther off it skips the probe
 * and assumes a fixed tag, for sensors only. Both paths meet in `OnFoostepDetected`, which filters
 * the tag and passes it to the level's manager. Tags travel as hashes, so configuration, presets
 * and listener must use the same hash function.
 */
#include "game/character/motion/footsteps/foot_steps.h"

#include "game/app/api/game.h"
#include "game/app/api/sfx_manager.h"
#include "game/character/combat/api/local_camera.h"
#include "game/character/core/api/character_handler.h"
#include "game/character/core/api/character_settings_config.h"
#include "game/character/motion/api/character_movement.h"
#include "game/character/motion/api/character_skydiving.h"
#include "game/core/network/string_stable_hash.h"
#include "game/data/api/character_config.h"
#include "game/data/api/character_data.h"
#include "game/world/api/hit_effects.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/render/camera.h"

namespace game {
namespace {

using StringStableHash::ComputeStableHash;

constexpr std::string_view k_groundTag = "Ground";

} // namespace

void CharacterFootStepsConfig::Describe(Fields& fields) {
    fields.Required("layersToDetected", layersToDetected);
    fields.Required("tagsToAffected", tagsToAffected);
}

void CharacterFootStepsConfig::Init() {
    // Emptied first, so that a repeated call does not keep tags that have left the list.
    m_hashSet.clear();
    for (const std::string& tag : tagsToAffected)
        m_hashSet.insert(ComputeStableHash(tag));
}

void CharacterFootStepDetector::Describe(Fields& fields) {
    fields.Optional("heightOffetBox", m_heightOffetBox);
    fields.Optional("heightBox", m_heightBox);
    fields.Optional("sizeXBox", m_sizeXBox);
    fields.Optional("sizeZBox", m_sizeZBox);
}

void CharacterFootStepDetector::OnCreate() {
    // The buffer is leased from the game's core. Without a core the lease stays empty, and
    // `CheckGround` then does nothing.
    if (Game::HasCoreHandle())
        m_boxCollidersBuffer = Game::CoreHandle().PooledBuffers().Colliders_2.Get();
}

// Must come before the first useful `CheckGround`, which takes its layers from the configuration
// set here.
void CharacterFootStepDetector::Bind(ICharacterHandler& character, ICharacterFootStepsConfig& config) {
    m_character = &character;
    m_controller = Object().FindInAncestors<CharacterController>();
    m_config = &config;
}

Vector3 CharacterFootStepDetector::FindClosestPointOnBounds(const Collider& collider, Vector3 position) {
    // Measures to the collider's bounds, not to its surface. A foot inside the bounds is at
    // distance zero.
    return collider.WorldBounds().ClosestPoint(position);
}

void CharacterFootStepDetector::CheckGround() {
    // The test for a character also guards `m_config`, since `Bind` sets the two together.
    if (!m_character || !m_boxCollidersBuffer || m_character->Stats().IsDead() ||
        m_character->Skydiving().IsSkydiving())
        return;
    const Vector3 foot = Object().Position();
    // With the default sizes the box is centred 0.3 below the foot and reaches from 0.15 to 0.45
    // below it. It is not rotated, so it keeps to the world's axes however the foot turns.
    const Vector3 center = foot + Vector3::Up() * m_heightOffetBox;
    const Vector3 halfSize{m_sizeXBox / 2, m_heightBox / 2, m_sizeZBox / 2};
    Collider* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    for (Collider* ground :
         Service<Physics>().OverlapBox(center, halfSize, Quaternion::Identity(), m_boxCollidersBuffer->Array(),
                                       {m_config->layersToDetected, Triggers::Ignore, m_controller.Get()}))
        if (const float distance = (FindClosestPointOnBounds(*ground, foot) - foot).SqrLength();
            distance < nearestDistance) {
            nearestDistance = distance;
            nearest = ground;
        }
    // Handlers get the position of the foot, not the point of contact.
    if (nearest)
        OnFoostepDetectedEvent(*nearest, foot);
}

void CharacterFootStepsListener::Describe(Fields& fields) {
    fields.Optional("distanceFullLogic", m_distanceFullLogic);
    fields.Required("leftLegFootStepDetector", m_leftLegFootStepDetector);
    fields.Required("rightLegFootStepDetector", m_rightLegFootStepDetector);
}

void CharacterFootStepsListener::Bind(ICharacterHandler& character) {
    m_character = &character;
    m_config = character.Config().settings->footStepsConfig;
    // Squared once here to match the squared distance in `OnAnimEvent`: the default 40 becomes
    // 1600.
    m_sqrMagFullLogic = m_distanceFullLogic * m_distanceFullLogic;
    m_groundTag = ComputeStableHash(k_groundTag);
    for (CharacterFootStepDetector* detector : {m_leftLegFootStepDetector.Get(), m_rightLegFootStepDetector.Get()}) {
        detector->Bind(character, *m_config);
        detector->OnFoostepDetectedEvent.Add(this, &CharacterFootStepsListener::OnFoostepDetectedFullLogic);
    }
    // Steps can come from the base animations or from the override ones, so both receivers feed
    // the same handler.
    character.BaseAnimationEventsReceiver().AnimEvent.Add(this, &CharacterFootStepsListener::OnAnimEvent);
    character.OverrideAnimationEventsReceiver().AnimEvent.Add(this, &CharacterFootStepsListener::OnAnimEvent);
}

bool CharacterFootStepsListener::IsDead() const {
    // No character counts as dead, so events that arrive before `Bind` are dropped.
    return !m_character || m_character->Stats().IsDead();
}

void CharacterFootStepsListener::OnAnimEvent(AnimationEvents event) {
    if (IsDead() || (event != AnimationEvents::FootStepL && event != AnimationEvents::FootStepR))
        return;
    CharacterFootStepDetector& foot =
        event == AnimationEvents::FootStepL ? *m_leftLegFootStepDetector : *m_rightLegFootStepDetector;
    if (const ILocalCamera* camera = ILocalCamera::Current()) {
        const Vector3 eye = camera->Camera().Object().Position();
        // With the default distance, a camera 30 away gives 900, within 1600, and the foot is
        // probed; one 50 away gives 2500 and falls through.
        if ((eye - Object().Position()).SqrLength() <= m_sqrMagFullLogic) {
            foot.CheckGround();
            return;
        }
    }
    // Reached when the camera is far or there is none. No physics query is made, so the ground is
    // taken to have the fixed tag, and the step is heard only if the configuration and a preset
    // both know that tag.
    OnFoostepDetected(m_groundTag, foot.Object().Position(), true);
}

void CharacterFootStepsListener::OnFoostepDetectedFullLogic(Collider& ground, Vector3 position) {
    OnFoostepDetected(ComputeStableHash(ground.Object().Tag()), position, false);
}

void CharacterFootStepsListener::OnFoostepDetected(int32_t tagHash, Vector3 position, bool onlyForSensors) {
    if (IsDead() || !m_config->TagAffected(tagHash))
        return;
    const CharacterData* record = m_character->CharacterData();
    // A character without a record still makes its step, under the id -1 and an unknown team.
    const int ownerId = record ? record->id : -1;
    const Team team = record ? record->team : Team::Unknown;
    if (const FootStepsManager* manager = FootStepsManager::Instance())
        manager->PlayEffectByTagHashCode(tagHash, position, Quaternion::Identity(), m_character->Movement().IsCrouch(),
                                         ownerId, team, onlyForSensors);
}

// Has to run before the preset is looked up or played, since both work with the hashes alone. The
// list is cleared so that a second run does not double it.
void FootStepPresset::InitHashes() {
    tagsHashes.clear();
    for (const std::string& tag : tags)
        tagsHashes.push_back(ComputeStableHash(tag));
    vfxTagHashCode = ComputeStableHash(vfxTag);
    sfxTagHashCode = ComputeStableHash(sfxTag);
    vfxTagCrouchHashCode = ComputeStableHash(vfxTagCrouch);
    sfxTagCrouchHashCode = ComputeStableHash(sfxTagCrouch);
}

void FootStepPresset::Describe(Fields& fields) {
    fields.Required("tags", tags);
    fields.Optional("vfxTag", vfxTag);
    fields.Optional("sfxTag", sfxTag);
    fields.Optional("supportCrouhState", supportCrouhState);
    fields.Optional("vfxTagCrouch", vfxTagCrouch);
    fields.Optional("sfxTagCrouch", sfxTagCrouch);
}

void FootStepsManager::OnCreate() {
    // Leaves before registering, so neither a manager without presets nor a second one ever
    // becomes the instance.
    if (m_footStepsPressets.empty() || Instance()) {
        Object().Destroy();
        return;
    }
    Instance() = this;
    m_lookupTable.reserve(m_footStepsPressets.size());
    // A tag that two presets list goes to the later one.
    for (FootStepPresset& preset : m_footStepsPressets) {
        preset.InitHashes();
        // The table points into `m_footStepsPressets`, so that vector must not grow, shrink or be
        // reordered afterwards.
        for (const int32_t tag : preset.tagsHashes)
            m_lookupTable.insert_or_assign(tag, &preset);
    }
}

void FootStepsManager::OnDestroy() {
    // A rejected second manager is destroyed too, and must not clear the instance that is in use.
    if (Instance() == this)
        Instance() = nullptr;
}

const FootStepPresset* FootStepsManager::FindPreset(int32_t tagHash) const {
    const auto found = m_lookupTable.find(tagHash);
    return found == m_lookupTable.end() ? nullptr : found->second;
}

std::pair<int32_t, int32_t> FootStepsManager::EffectTagsOf(const FootStepPresset& preset, bool isCrouchState) {
    // Dust and sound switch as a pair. Crouching on ground without crouch support gives the
    // standing pair.
    if (isCrouchState && preset.supportCrouhState)
        return {preset.vfxTagCrouchHashCode, preset.sfxTagCrouchHashCode};
    return {preset.vfxTagHashCode, preset.sfxTagHashCode};
}

void FootStepsManager::PlayEffectByTagHashCode(int32_t tagHash, Vector3 position, Quaternion rotation,
                                               bool isCrouchState, int ownerId, Team sourceTeam,
                                               bool onlyForSensors) const {
    const FootStepPresset* preset = FindPreset(tagHash);
    if (!preset)
        return;
    const auto [vfx, sfx] = EffectTagsOf(*preset, isCrouchState);
    // A step meant only for sensors shows no dust, but it still goes to the sound manager, which
    // is told so by the flag. Either manager may be absent without stopping the other.
    if (VFXManager* effects = VFXManager::Instance(); effects && !onlyForSensors)
        effects->PlayEffectByTagHashCode(vfx, {.position = position, .rotation = rotation, .returnAfterPlay = true});
    if (SFXManager* sounds = SFXManager::Instance())
        sounds->PlayEffectByTagHashCode(sfx, position, {ownerId, sourceTeam, onlyForSensors});
}

} // namespace game
