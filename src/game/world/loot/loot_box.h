#pragma once

#include "game/multiplayer/api/on_pre_disable_game_object.h"
#include "game/world/environment/level_damage_receiver.h"
#include "platform/rooms/remote_call.h"

namespace platform {
class AudioSource;
class Collider;
class ParticleSystem;
class Renderer;
} // namespace platform

namespace game {

class ICharacterHandler;
struct AmmoConfig;
struct ItemConfig;
struct KitConfig;
struct WeaponConfig;
class WorldHealthBar;

/// A closed chest in the level. Shooting it open, or opening it by hand, throws out a weapon, ammunition and a kit.
/// The client that drives the opener sends the damage to every client and each opens its own copy; only the master
/// rolls the items and makes their pickups, once the lid is up.
class LootBox final : public NetworkComponent, public LevelObjectHealth, public IOnPreDisableGameObject {
public:
    /// Full damage, which opening by hand sends. Above this a hit plays no effects.
    static constexpr float k_openByHandDamage = 10000;
    static constexpr uint8_t k_noItem = 255;

    /// On every client that sees it open; twice on the client that opened it by hand.
    Event<> OnOpenEvent;

    LootBox() : LevelObjectHealth(255) {}

    bool IsOpened() const { return m_isOpened; }
    /// Where the HUD tests its sight line to, and bots look.
    Transform& interactionAnchor() const { return *m_interactionAnchor; }
    /// Where a bot stands to open it.
    Transform& pointDestinationForAi() const { return *m_pointDestinationForAi; }
    Vector3 Position() const { return Object().Position(); }
    float AutoOpenDuration() const { return m_autoOpenDuration; }
    AudioSource* AmbientSoundSource() const { return m_ambientSound.Get(); }
    /// Whether bots and the tutorial may count on it.
    bool IsSpawnedAsAchievable() const { return m_isAchievable; }
    bool ItemsRolled() const { return m_itemsRolled; }
    bool OpeningCompleted() const { return m_openingCompleted; }

    /// On the client that drives the actor: opens it at once for that character.
    void OpenLootBoxByActor(ICharacterHandler& actor);

    bool TryApplyDamage(float damage, DamageSourceType sourceType) override;
    bool TryApplyDamage(const WeaponHit& hit) override;

    Vector3 ScreenPosition() const override;
    Vector3 WorldPosition() const override { return Position(); }
    bool IsVisibleAnyCamera() const override;

    void OnPreDisable(bool isUnloadScene) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;
    void LateStep() override;

    void OnTriggerEnter(Collider& other);
    void OnTriggerExit(Collider& other);
    ICharacterHandler* LocalUserOf(const Collider& other) const;

    void TryApplyDamageFromSourceRPC(float damage, uint8_t actorNumber, int64_t impactPoint, int32_t impactNormal,
                                     uint8_t colliderTagIdByte, const CallInfo& info);
    void TryApplyDamageRPC(float damage);
    void SpawnRandomItemsRPC(uint8_t weaponItemId, uint8_t ammoItemId, uint8_t kitItemId);

    void SubtractShowingBar(ICharacterHandler* source, float damage, Vector3 hitPoint);
    bool TrySubtractHealth(ICharacterHandler* source, float damage, Vector3 hitPoint);
    void Open(ICharacterHandler* source);
    void MarkOpened();
    void ReleaseHealthBar();
    void ClearNearestFor(const ICharacterHandler* actor);
    void TryRollItems();
    void SpawnItem(const ItemConfig& item, int launchPoint) const;
    Sequence AnimateLid();
    Sequence FadeAmbient();

    RemoteCall<&LootBox::TryApplyDamageFromSourceRPC> m_damageFromSource{this, "TryApplyDamageFromSourceRPC",
                                                                         From::Anyone};
    RemoteCall<&LootBox::TryApplyDamageRPC> m_damage{this, "TryApplyDamageRPC", From::Anyone};
    RemoteCall<&LootBox::SpawnRandomItemsRPC> m_spawnItems{this, "SpawnRandomItemsRPC", From::Master};

    std::vector<const WeaponConfig*> m_weaponsItems;
    std::vector<const AmmoConfig*> m_ammoItems;
    std::vector<const KitConfig*> m_kitsItems;
    Ref<Renderer> m_topRenderer;
    Ref<Renderer> m_lidRenderer;
    std::vector<Ref<Transform>> m_forceDirections;
    Ref<AudioSource> m_ambientSound;
    Ref<AudioSource> m_openingSound;
    Ref<ParticleSystem> m_glowVfx;
    Ref<Renderer> m_glowVfxMesh;
    Ref<Collider> m_interactionTrigger;
    Ref<Transform> m_interactionAnchor;
    Ref<Transform> m_pointDestinationForAi;
    float m_durationOpen = 0.25f;
    float m_angleOpenTopBox = -110;
    LayerMask m_interactabledWithActorsLayers;
    float m_healthBarPosOffetByYAxis = 0;
    float m_autoOpenDuration = 1.5f;

    bool m_isOpened = false;
    bool m_isAchievable = true;
    bool m_openingCompleted = false;
    bool m_itemsRolled = false;
    Ref<WorldHealthBar> m_healthBar;
    Ref<Collider> m_collider;
    int32_t m_colliderTagHash = 0;
};

} // namespace game
