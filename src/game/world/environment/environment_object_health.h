#pragma once

#include "game/multiplayer/api/game_object_removal_mediator.h"
#include "game/multiplayer/api/on_pre_disable_game_object.h"
#include "game/world/environment/level_damage_receiver.h"
#include "platform/rooms/remote_call.h"

namespace platform {
class Collider;
class Renderer;
} // namespace platform

namespace game {

class ICharacterHandler;
class WorldHealthBar;

/// Something that breaks under fire: a prop, a part of a structure, a placed piece. The shooter's client sends each hit
/// to every client and each applies it to its own copy, so the object breaks everywhere at once.
class EnvironmentObjectHealth final : public NetworkComponent,
                                      public LevelObjectHealth,
                                      public IOnPreDisableGameObject,
                                      public IRemovableOnRequest {
public:
    /// What plays where the object was, once it goes.
    struct SFX_VFX_SettingsSpawn {
        Ref<Transform> spawnAnchor;
        std::string destructPlaceVFXName = "building_system_piece_destroy";
        std::string destructPlaceSFXTag = "building_system_destruct_place";
        Vector3 vfxScale{0.3f, 0.3f, 0.3f};

        void InitHashes();
        void SetSpawnAnchor(Transform& anchor) { spawnAnchor = &anchor; }
        int32_t DestructPlaceVFXHashCode() const { return m_vfxHash; }
        int32_t DestructPlaceSFXHashCode() const { return m_sfxHash; }
        void Describe(Fields& fields);

    private:
        int32_t m_vfxHash = 0;
        int32_t m_sfxHash = 0;
    };

    /// Its health reached zero.
    Event<> OnDestructObjectEvent;
    /// Its health reached zero and its owner, not the object, sees to its removal.
    Event<> OnManualDestructObjectEvent;

    /// Building pieces switch the effects off when they go quietly.
    bool AllowVFX = true;

    EnvironmentObjectHealth() : LevelObjectHealth(100) {}

    Vector3 ScreenPosition() const override;
    Vector3 WorldPosition() const override { return Object().Position(); }
    bool IsVisibleAnyCamera() const override;

    bool TryApplyDamage(float damage, DamageSourceType sourceType) override;
    bool TryApplyDamage(const WeaponHit& hit) override;

    /// The receiving sides of the two messages; a building piece calls them from its own handlers.
    void TryApplyDamageFromSourceNetwork(float damage, uint8_t actorNumber, int64_t impactPoint, int32_t impactNormal,
                                         uint8_t colliderTagIdByte, const CallInfo& info);
    void TryApplyDamageNetwork(float damage);
    /// True when the health changed, or the hit was taken at all.
    bool TrySubtractHealth(ICharacterHandler* source, float damage, Vector3 hitPoint);

    void PlayDestructionVFX();
    void OnPreDisable(bool isUnloadActive) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SubtractShowingBar(ICharacterHandler* source, float damage, Vector3 hitPoint, bool fadeAsLocalPlayer);
    void Break();
    void PlayHit(const WeaponHit& hit) const;

    void TryApplyDamageFromSourceRPC(float damage, uint8_t actorNumber, int64_t impactPoint, int32_t impactNormal,
                                     uint8_t colliderTagIdByte, const CallInfo& info) {
        TryApplyDamageFromSourceNetwork(damage, actorNumber, impactPoint, impactNormal, colliderTagIdByte, info);
    }
    void TryApplyDamageRPC(float damage) { TryApplyDamageNetwork(damage); }

    RemoteCall<&EnvironmentObjectHealth::TryApplyDamageFromSourceRPC> m_damageFromSource{
        this, "TryApplyDamageFromSourceRPC", From::Anyone};
    RemoteCall<&EnvironmentObjectHealth::TryApplyDamageRPC> m_damage{this, "TryApplyDamageRPC", From::Anyone};

    Ref<Renderer> m_objectRenderer;
    bool m_autoDestruct = false;
    std::vector<SFX_VFX_SettingsSpawn> m_destructionEffects{1};
    bool m_updNavMeshOnStart = false;
    bool m_updNavMeshOnPreDisable = true;

    Ref<Collider> m_collider;
    Ref<WorldHealthBar> m_healthBar;
};

} // namespace game
