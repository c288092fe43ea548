#pragma once

#include "game/character/core/api/loot_detector.h"

namespace game {

class ItemsStorage;

/// Decides when a pickup in reach is handed over: one whose item fits is taken on entry; the others are listed, and on
/// every physics step the nearest of them is offered again, which is how a weapon that does not fit is offered in
/// place of another. Only characters that this client runs take part.
class LootDetector final : public Component, public ILootDetector {
public:
    ICharacterHandler* CharacterHandler() const override { return m_character.Get(); }
    void Bind(ICharacterHandler& character) override;
    bool TryPushDetectedItemPickup(ItemPickup& pickup) override;
    bool TryPopDetectedItemPickup(ItemPickup& pickup) override;

    std::span<const Ref<ItemPickup>> DetectedPickups() const { return m_pickupsDetected; }

private:
    void OnEnable() override;
    void OnDisable() override;
    void FixedStep() override;
    bool IsListed(const ItemPickup& pickup) const;
    bool Fits(const ItemPickup& pickup) const;
    ItemPickup* NearestAvailable() const;
    void ClearOnDeath();

    std::vector<Ref<ItemPickup>> m_pickupsDetected;
    Ref<ICharacterHandler> m_character;
    Ref<Transform> m_actorRoot;
};

} // namespace game
