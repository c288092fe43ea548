#include "game/character/core/loot/loot_detector.h"

#include "game/app/api/config.h"
#include "game/app/api/game.h"
#include "game/character/core/api/character_handler.h"
#include "game/data/api/entity_libary_config.h"
#include "game/data/api/items_storage.h"
#include "game/data/api/weapon_config.h"
#include "game/world/api/item_pickup.h"

namespace game {
namespace {

/// Every enabled detector, so that a pickup can leave them all.
struct LootDetectors {
    std::vector<Ref<LootDetector>> all;
};

/// A weapon is carried in the look that the character's owner chose for it.
const ItemConfig* ItemToTest(const ItemPickup& pickup, const ICharacterHandler& character) {
    const ItemConfig* item = pickup.ItemConfig();
    const auto* weapon = item ? item->As<WeaponConfig>() : nullptr;
    if (!weapon || !character.CharacterData())
        return item;
    return &Game::Config().entityLibary->GetCurrentWeaponSkinItemByOwner(*character.CharacterData(), *weapon);
}

} // namespace

void WithdrawFromLootDetectors(ItemPickup& pickup) {
    // Over a copy, whose storage is kept for the next withdrawal; a withdrawal within this one makes its own.
    static std::vector<Ref<LootDetector>> spare;
    std::vector<Ref<LootDetector>> detectors = std::exchange(spare, {});
    detectors.assign(Service<LootDetectors>().all.begin(), Service<LootDetectors>().all.end());
    for (const Ref<LootDetector>& detector : detectors)
        if (detector)
            detector->TryPopDetectedItemPickup(pickup);
    detectors.clear();
    spare = std::move(detectors);
}

void LootDetector::OnEnable() {
    Service<LootDetectors>().all.push_back(this);
}

void LootDetector::OnDisable() {
    std::erase(Service<LootDetectors>().all, Ref<LootDetector>(this));
}

void LootDetector::Bind(ICharacterHandler& character) {
    m_character = &character;
    m_actorRoot = &character.Root();
    character.Stats().OnDeathInfoEvent.Add(this, &LootDetector::ClearOnDeath);
}

bool LootDetector::IsListed(const ItemPickup& pickup) const {
    return std::ranges::any_of(m_pickupsDetected, [&](const Ref<ItemPickup>& listed) { return listed == &pickup; });
}

bool LootDetector::Fits(const ItemPickup& pickup) const {
    const ItemConfig* item = ItemToTest(pickup, *m_character);
    return item && m_character->ItemsStorage().IsPossiblePushItem(item, pickup.OverrideItemCount()).isPossible;
}

bool LootDetector::TryPushDetectedItemPickup(ItemPickup& pickup) {
    if (!m_character || IsListed(pickup))
        return false;
    if (pickup.AvailableForPickup() && Fits(pickup)) {
        pickup.ConfirmOnTriggerEnterEvent(*m_character);
        return true;
    }
    m_pickupsDetected.emplace_back(&pickup);
    return true;
}

bool LootDetector::TryPopDetectedItemPickup(ItemPickup& pickup) {
    if (!IsListed(pickup))
        return false;
    // Out of the list before the pickup hears of it, which may bring it back in.
    std::erase_if(m_pickupsDetected, [&](const Ref<ItemPickup>& listed) { return listed == &pickup; });
    if (m_character)
        pickup.ConfirmOnTriggerExitEvent(*m_character);
    return true;
}

void LootDetector::FixedStep() {
    if (m_pickupsDetected.empty() || !m_character || !m_actorRoot)
        return;
    if (ItemPickup* nearest = NearestAvailable())
        nearest->ConfirmOnTriggerEnterEvent(*m_character);
}

ItemPickup* LootDetector::NearestAvailable() const {
    const Vector3 origin = m_actorRoot->Position();
    ItemPickup* nearest = nullptr;
    float nearestDistance = std::numeric_limits<float>::max();
    // From the back, so that of two at the same distance the later arrival wins.
    for (const Ref<ItemPickup>& listed : m_pickupsDetected | std::views::reverse) {
        ItemPickup* pickup = listed.Get();
        const Transform* place = pickup ? pickup->PickupTransform() : nullptr;
        if (!place || !pickup->AvailableForPickup())
            continue;
        if (const float distance = (place->Position() - origin).SqrLength(); distance < nearestDistance) {
            nearestDistance = distance;
            nearest = pickup;
        }
    }
    return nearest;
}

void LootDetector::ClearOnDeath() {
    // The dead reach for nothing, and a revived character must not take what it lay next to.
    for (const Ref<ItemPickup>& listed : std::exchange(m_pickupsDetected, {}))
        if (listed && m_character)
            listed->ConfirmOnTriggerExitEvent(*m_character);
}

} // namespace game
