/*
 * Declares the component that owns the state of a kit's use: which kit, how much time is left and
 * which model is in hand. One use can run at a time.
 */
#pragma once

#include "game/character/combat/items/kits_cache.h"

namespace game {

class KitsManager final : public Component, public IKitsManager {
public:
    IKitsCache& Cache() const override { return *m_cache; }
    // m_use keeps its values after a use has ended, so m_isInUse decides whether they count.
    const KitUsingData* CurrentUsingKitData() const override { return m_isInUse ? &m_use : nullptr; }
    IItem* CurrentKit() const override { return m_kit.Get(); }

    void Bind(ICharacterHandler& character) override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    bool TryUseKit(ItemDataInStorage* kitItemData) override;
    void ForceStopUsingCurrentKit(bool manualReturnToLatestSlotIndex) override;
    void SetLayerForAllActiveGraphicsObjects(int layer) override { m_cache->Object().SetLayerWithDescendants(layer); }

    void Describe(Fields& fields) override { fields.Required("kitsCache", m_cache); }

private:
    void OnDisable() override;
    void OnAnimEvent(AnimationEvents event);
    void OnPopItem(ItemDataInStorage& item);
    // Does not bring a weapon back, since the causes are death, building, another slot being
    // chosen or the component being disabled.
    void Interrupt() { ForceStopUsingCurrentKit(false); }

    bool MayUse(const ItemDataInStorage& item) const;
    void Equip(const KitConfig& config);
    void Complete();
    void AddPoints(const KitConfig& config) const;
    void Stop(const Event<KitUsingData&>& announce, bool returnToWeapon);
    void ReturnToWeapon() const;

    Ref<KitsCache> m_cache;
    Ref<ICharacterHandler> m_character;
    Ref<KitItem> m_kit;
    KitUsingData m_use;
    bool m_isInUse = false;
    // Seconds until the use completes. It means something only while m_isInUse is true.
    float m_remainingTime = 0;
};

} // namespace game
