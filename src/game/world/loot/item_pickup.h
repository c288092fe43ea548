#pragma once

#include "game/core/pools/game_object_pool.h"
#include "game/multiplayer/api/game_object_removal_mediator.h"
#include "game/multiplayer/api/on_pre_disable_game_object.h"
#include "game/world/api/item_pickup.h"
#include "game/world/api/pickups_visual_pool.h"

namespace platform {
class Collider;
class Rigidbody;
} // namespace platform

namespace game {

enum class DropMode : uint8_t;

/// An item on the ground as a networked room object: thrown out of a loot box, put out by a timed pad or dropped by a
/// character. The client that drives a character decides alone that it takes the item and asks the master to remove the
/// object; every client then plays the pickup sound and frees the pad it came from.
class NetworkItemPickup final : public ItemPickup, public IOnPreDisableGameObject, public IRemovableOnRequest {
public:
    const game::ItemConfig* ItemConfig() const override { return m_itemConfig; }
    const ItemPickupSettings* PickabilitySettings() const override { return m_settings; }
    bool AvailableForPickup() const override;
    int OverrideItemCount() const override;
    int AdditiveItemCount() const override { return m_additiveItemCount; }
    Transform* PickupTransform() const override { return &Object(); }
    bool IsPickedUp() const { return m_isPickedUp; }
    /// -1 unless a timed pad made it.
    int LootSpawnerId() const { return m_lootSpawnerId; }
    bool HasVisual() const { return m_visual.Get() != nullptr; }

    void ConfirmOnTriggerEnterEvent(ICharacterHandler& character) override;
    void ConfirmOnTriggerExitEvent(ICharacterHandler& character) override;
    void OnApplyReplaceItem(ICharacterHandler& character) override;

    void OnNetworkInstantiate(const CallInfo& info) override;
    void OnPreDisable(bool isUnloadActive) override;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;

    void InitializeFrom(const NetworkTable& data);
    /// False, with the object switched off, for an item that cannot lie here.
    /// What the start's messages begin with; a hand-placed pickup says so.
    struct LogPrefixes {
        std::string_view settings;
        std::string_view visual;
    };
    bool TakeItem(const game::ItemConfig* item, LogPrefixes prefixes);
    void TakeVisual(std::string_view context);
    void ReleaseVisual();
    void Launch(Vector3 direction, Vector3 origin, Quaternion rotation);
    Sequence LiveAsDropped();
    Sequence WaitForLocalPlayer();

    void OnTriggerEnter(Collider& other);
    void OnTriggerExit(Collider& other);
    /// The character of a collider that this client drives, alive.
    ICharacterHandler* LocalActorOf(const Collider& other, bool mustBeAlive) const;
    static bool MayTake(ICharacterHandler& character);
    bool TakeWeapon(ICharacterHandler& character);
    void OfferReplacement(ICharacterHandler& character);
    void Finish(ICharacterHandler& character);

    Ref<Rigidbody> m_rb;
    Ref<Collider> m_sphereCollider;
    const game::ItemConfig* m_instantiatedPickupItemConfig = nullptr;
    bool m_isPreSpawned = false;
    LayerMask m_whoCanPickupLayer;

    const game::ItemConfig* m_itemConfig = nullptr;
    const ItemPickupSettings* m_settings = nullptr;
    int m_additiveItemCount = 0;
    int m_lootSpawnerId = -1;
    float m_dropDelay = 0;
    DropMode m_dropMode{};
    bool m_overrideCount = false;
    int m_overrideAmount = 0;
    Ref<GameObject> m_visual;
    /// A model made without a pool, which goes with the pickup's use.
    bool m_visualIsOwn = false;
    bool m_isPickedUp = false;
    bool m_isInitialized = false;
};

/// Lets a pickup's own view take removal requests, as the level's mediator does, but only for itself.
class ItemPickupRoot final : public NetworkComponent {
private:
    void TryDestroyGameObjectOfNetworkViewIdRPC(ViewId viewId);
    RemoteCall<&ItemPickupRoot::TryDestroyGameObjectOfNetworkViewIdRPC> m_destroy{
        this, "TryDestroyGameObjectOfNetworkViewIdRPC", From::Anyone};
};

/// The level's store of pickup models, one pool for each item by its config name.
class PickupsVisualPool final : public Component, public IPickupsVisualPool {
public:
    static constexpr int k_cachedWeaponVisuals = 19;

    void InitPools() override;
    void PrecacheWeaponsPools() override;
    std::vector<const GameObject*> Visuals() const override;
    bool IsAlreadyExistsPool(std::string_view name) const;
    /// An instance from the pool of that name, under the parent when one is given.
    GameObject* TryGetObjectFromPoolsByName(std::string_view name, Transform* parent);
    bool TryPushGameObjectToPoolByName(std::string_view name, GameObject* object);
    std::span<const Ref<GameObjectPool>> Pools() const { return m_pickupVisualPools; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnDestroy() override;

    Ref<Transform> m_ammoRoot;
    Ref<Transform> m_kitsRoot;
    Ref<Transform> m_weaponsRoot;
    std::vector<Ref<GameObjectPool>> m_pickupVisualPools;
    TextMap<Ref<GameObjectPool>> m_poolsByName;
};

} // namespace game
