#pragma once

#include "game/character/combat/api/item.h"
#include "game/core/values/observable_value.h"

namespace game {

struct AnimationData;
struct ItemDataInStorage;
struct KitConfig;

/// One use of a kit.
struct KitUsingData {
    /// Null once the last kit of its kind is gone.
    Ref<ItemDataInStorage> kitItemData;
    const KitConfig* kitConfig = nullptr;
    /// Its duration is that of the use.
    const AnimationData* animationData = nullptr;
    /// From 0 to 1.
    ObservableValue<float> UsingProgress;
};

class IKitsCache {
public:
    virtual void EnableBuilderKit(bool enable) = 0;

protected:
    ~IKitsCache() = default;
};

/// Uses med kits and armour kits. Every client runs a use on its own clock; only the owner adds the points.
class IKitsManager {
public:
    Event<KitUsingData&> OnStartUsingKitEvent;
    Event<KitUsingData&> OnCompletedUsingKitEvent;
    Event<KitUsingData&> OnForceStopUsingKitEvent;

    virtual IKitsCache& Cache() const = 0;
    /// Null while no kit is in use.
    virtual const KitUsingData* CurrentUsingKitData() const = 0;
    virtual IItem* CurrentKit() const = 0;
    bool ExistEquipedKit() const { return CurrentUsingKitData() != nullptr; }

    virtual void Bind(ICharacterHandler& character) = 0;
    virtual void OnUpdate() = 0;
    virtual void OnLateUpdate() = 0;
    /// Puts the weapon away. False for one who is dead, skydives, uses a kit already or has no need of this one.
    virtual bool TryUseKit(ItemDataInStorage* kitItemData) = 0;
    /// The kit is kept.
    virtual void ForceStopUsingCurrentKit(bool manualReturnToLatestSlotIndex) = 0;
    virtual void SetLayerForAllActiveGraphicsObjects(int layer) = 0;

protected:
    ~IKitsManager() = default;
};

} // namespace game
