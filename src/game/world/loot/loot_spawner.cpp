/*
 * Runs a supply pad's cycle of waiting, spawning and being occupied, and keeps the maps that tie
 * each pickup to the pad it came from. Once the preparing timer is synchronized, the clients
 * derive the same first start time and item index; FrameStep then fills the ring and, on the
 * master, creates the pickup as a room object that carries the pad's id. RegisterItemPickup marks
 * the pad busy. UnregisterItemPickup leads through SetAsWaiting to a remote call that starts the
 * next wait on all clients.
 */
#include "game/world/loot/loot_spawner.h"

#include "game/app/api/config.h"
#include "game/core/network/id_packer_config.h"
#include "game/data/api/item_config.h"
#include "game/data/api/weapon_config.h"
#include "game/data/api/weapon_parts.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/countdown_timer_network.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_room.h"
#include "game/world/api/item_pickup.h"
#include "game/world/api/loot_spawner_listener.h"
#include "game/world/loot/loaded_rounds.h"
#include "platform/render/renderer.h"

namespace game {
namespace {

constexpr std::string_view k_colorProperty = "_Color";
constexpr std::string_view k_progressProperty = "_Progress";

/// Server times wrap, so they are only ever compared by their difference.
int32_t Since(int32_t now, int32_t earlier) {
    // Unsigned subtraction wraps by definition, while signed overflow would be undefined. From
    // 2147483647 to -2147483648 the result is 1, not a huge negative number.
    return static_cast<int32_t>(static_cast<uint32_t>(now) - static_cast<uint32_t>(earlier));
}

void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object)
        object->SetActive(shown);
}

} // namespace

void LootSpawnerListener::RegisterSpawner(LootSpawner& spawner) {
    // The first pad to claim an id keeps it; a later one with the same id is not entered.
    spawnersById.try_emplace(spawner.Id(), &spawner);
}

void LootSpawnerListener::UnregisterSpawner(LootSpawner& spawner) {
    // Matched by pointer and not by id, so a pad that never got its entry cannot remove another's.
    std::erase_if(spawnersById, [&](const auto& entry) { return entry.second == &spawner; });
    // Pickups whose pad has already gone are dropped on the same pass.
    std::erase_if(spawnersByPickup, [&](const auto& entry) { return !entry.second || entry.second == &spawner; });
}

void LootSpawnerListener::RegisterItemPickup(int spawnerId, ItemPickup& pickup) {
    const auto spawner = spawnersById.find(spawnerId);
    // A pickup already known by its life is not entered twice, and one whose id matches no living
    // pad is left alone.
    if (spawnersByPickup.contains(pickup.GetLife()) || spawner == spawnersById.end() || !spawner->second)
        return;
    spawnersByPickup.emplace(pickup.GetLife(), spawner->second);
    spawner->second->SetAsBusy();
}

void LootSpawnerListener::UnregisterItemPickup(ItemPickup& pickup) {
    const auto found = spawnersByPickup.find(pickup.GetLife());
    if (found == spawnersByPickup.end())
        return;
    // Copied out first, because the erase below invalidates the iterator.
    const Ref<LootSpawner> spawner = found->second;
    spawnersByPickup.erase(found);
    if (spawner)
        spawner->SetAsWaiting();
}

int LootSpawner::SeededIndex(uint32_t seed, int roomSeed, int count) {
    // A xorshift step scatters neighbouring seeds. A sum of 1 becomes 270369, so value is 270368
    // and, with three items, the index is 2.
    uint32_t x = seed + static_cast<uint32_t>(roomSeed);
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    const int value = static_cast<int32_t>(x - 1);
    // The remainder of a negative value is negative in C++, hence the second step: a sum of 0
    // stays 0 through the shifts, value is -1, and with three items -1 + 3 gives 2. An empty list
    // yields 0, which NextItem then turns into null.
    return count > 0 ? (value % count + count) % count : 0;
}

void LootSpawner::Describe(Fields& fields) {
    fields.Required("cooldownIndicator", m_cooldownIndicator);
    fields.Optional("goSpawnerAmmo", m_goSpawnerAmmo);
    fields.Optional("goSpawnerArmor", m_goSpawnerArmor);
    fields.Optional("goSpawnerMed", m_goSpawnerMed);
    fields.Optional("goSpawnerAmmoGlow", m_goSpawnerAmmoGlow);
    fields.Optional("goSpawnerArmorGlow", m_goSpawnerArmorGlow);
    fields.Optional("goSpawnerMedGlow", m_goSpawnerMedGlow);
    fields.Optional("itemsInSpawner", m_itemsInSpawner);
    fields.Optional("firstLootSpawnerDelay", m_firstLootSpawnerDelay, k_notNegative);
    fields.Optional("lootSpawnerDelay", m_lootSpawnerDelay, k_notNegative);
    fields.Optional("ammoCooldownColor", m_ammoCooldownColor);
    fields.Optional("armorCooldownColor", m_armorCooldownColor);
    fields.Optional("medCooldownColor", m_medCooldownColor);
}

const ItemConfig* LootSpawner::NextItem() const {
    // Covers the -1 held before the start as well as an empty list.
    return m_nextItemIndex >= 0 && m_nextItemIndex < static_cast<int>(m_itemsInSpawner.size())
               ? m_itemsInSpawner[static_cast<std::size_t>(m_nextItemIndex)]
               : nullptr;
}

void LootSpawner::OnCreate() {
    SetProgress(0);
    m_cooldownIndicator->SetEnabled(false);
    for (const Ref<GameObject>* shown : {&m_goSpawnerAmmo, &m_goSpawnerArmor, &m_goSpawnerMed, &m_goSpawnerAmmoGlow,
                                         &m_goSpawnerArmorGlow, &m_goSpawnerMedGlow})
        SetShown(*shown, false);
    // A pad with nothing to offer switches off before it registers, so OnDestroy finds nothing to
    // undo.
    if (m_itemsInSpawner.empty())
        return Object().SetActive(false);
    if (!Game::HasCoreHandle())
        return;
    Gameplay().LootSpawnerListener().RegisterSpawner(*this);
    m_isRegistered = true;
    if (!Game::CoreHandle().Has<IGameProcessor>())
        return;
    Runner().WhenGameLaunched(this, &LootSpawner::Launch);
}

void LootSpawner::OnDestroy() {
    if (!m_isRegistered)
        return;
    Gameplay().LootSpawnerListener().UnregisterSpawner(*this);
    if (Game::CoreHandle().Has<IGameProcessor>())
        Runner().OnGameLaunchedEvent.Remove(this, &LootSpawner::Launch);
    if (CountdownTimerNetwork* timer = m_preparingTimer)
        timer->OnSynchronizedEvent.Remove(this, &LootSpawner::StartCounting);
}

void LootSpawner::Launch() {
    const IGameMode* mode = RunningMode();
    CountdownTimerNetwork* timer = mode ? mode->TryGetGameModePreparingTimer() : nullptr;
    if (!timer)
        return;
    m_preparingTimer = timer;
    // The timer may have synchronized before this pad launched, so both orders of events are
    // handled.
    if (timer->IsSynchronized())
        StartCounting();
    else
        timer->OnSynchronizedEvent.Add(this, &LootSpawner::StartCounting);
}

void LootSpawner::StartCounting() {
    // The exchange lets only the first call through; a later synchronization cannot restart a wait
    // that is already running.
    if (std::exchange(m_isLaunched, true) || !m_preparingTimer)
        return;
    m_waitStartTime = m_preparingTimer->GetNetworkedEndTime();
    // Delays are in seconds and server times in milliseconds: an end time of 5000 and a delay of
    // 30 give 35000.
    m_nextSpawnTime = m_waitStartTime + m_firstLootSpawnerDelay * 1000;
    // Seeded by the pad's id and the room alone, since clients may get here at different moments
    // and a clock reading would split their choices.
    m_nextItemIndex = SeededIndex(static_cast<uint32_t>(Id()), NetworkingRoom::GetSeedForRandom(Net().CurrentRoom()),
                                  static_cast<int>(m_itemsInSpawner.size()));
    ShowPreview(NextItem());
    m_isBusy = false;
}

void LootSpawner::FrameStep() {
    if (!m_isLaunched || IsLeavingOrDisconnect())
        return;
    const int32_t now = Net().ServerTime();
    const int32_t left = Since(m_nextSpawnTime, now);
    if (left > 0) {
        // At least 1, as a delay of 0 makes the span 0 while the preparing countdown is still
        // running.
        const float span = static_cast<float>(std::max(1, Since(m_nextSpawnTime, m_waitStartTime)));
        // Before the countdown ends the elapsed time is negative and the clamp holds the ring at
        // 0. With a start of 1000 and a spawn at 31000, a clock of 16000 gives 0.5.
        SetProgress(std::clamp(static_cast<float>(Since(now, m_waitStartTime)) / span, 0.0f, 1.0f));
        return;
    }
    SetProgress(0);
    // Other clients just rest at an empty ring here until the pickup registers and makes the pad
    // busy.
    if (Net().IsMasterClient() && !m_isBusy)
        SpawnNextItem();
}

void LootSpawner::SpawnNextItem() {
    const ItemConfig* item = NextItem();
    if (!item)
        return;
    using namespace HashtableKeys;
    // Each count must fit one byte, so 300 loaded rounds would travel as 255. The pad's id goes
    // along because RegisterItemPickup finds the pad by it.
    const NetworkTable table{
        {k_ItemPickup_ItemConfigIdByte, Game::Config().idPackerConfig->TryGetIdByteFromItemConfig(item).value_or(0)},
        {k_ItemPickup_OverrideItemAmount, uint8_t{0}},
        {k_ItemPickup_AdditiveItemCount, static_cast<uint8_t>(std::clamp(LoadedRoundsOf(*item), 0, 255))},
        {k_ItemPickup_DropMode, uint8_t{0}},
        {k_ItemPickup_LootSpawnerId, static_cast<int32_t>(Id())}};
    Net().InstantiateRoomObject(ItemPickup::k_templateName, Object().Position(), Object().Rotation(), {table});
}

void LootSpawner::SetAsBusy() {
    m_isBusy = true;
    m_cooldownIndicator->SetEnabled(false);
    // Only the item previews go; the glow objects keep their state until the next ShowPreview.
    SetShown(m_goSpawnerAmmo, false);
    SetShown(m_goSpawnerArmor, false);
    SetShown(m_goSpawnerMed, false);
}

void LootSpawner::SetAsWaiting() {
    // Calls on other clients do nothing, as they wait for the master's word, and pickups that
    // vanish while the room is being left start no new wait.
    if (Net().IsMasterClient() && !IsLeavingOrDisconnect())
        m_setAsWaiting.ToAll();
}

void LootSpawner::SpawnerLootSetAsWaitingRPC() {
    const int32_t now = Net().ServerTime();
    // Moved together with the next spawn time, so that the ring's span covers the new wait alone.
    m_waitStartTime = now;
    m_isBusy = false;
    m_nextSpawnTime = now + m_lootSpawnerDelay * 1000;
    m_nextItemIndex =
        SeededIndex(static_cast<uint32_t>(now) + static_cast<uint32_t>(Id()),
                    NetworkingRoom::GetSeedForRandom(Net().CurrentRoom()), static_cast<int>(m_itemsInSpawner.size()));
    ShowPreview(NextItem());
}

void LootSpawner::ShowPreview(const ItemConfig* item) {
    if (!item)
        return;
    m_cooldownIndicator->SetEnabled(true);
    const EEntityCategory category = item->entityCategory;
    const bool ammo = category == EEntityCategory::UniversalAmmoBox;
    const bool armor = category == EEntityCategory::ArmorKit;
    const bool med = category == EEntityCategory::MedKit;
    SetShown(m_goSpawnerAmmo, ammo);
    SetShown(m_goSpawnerAmmoGlow, ammo);
    SetShown(m_goSpawnerArmor, armor);
    SetShown(m_goSpawnerArmorGlow, armor);
    SetShown(m_goSpawnerMed, med);
    SetShown(m_goSpawnerMedGlow, med);
    // A category that is none of the three shows no model or glow, yet the ring still takes the
    // armor colour.
    m_cooldownIndicator->OwnMaterial().SetColor(k_colorProperty, med    ? m_medCooldownColor
                                                                 : ammo ? m_ammoCooldownColor
                                                                        : m_armorCooldownColor);
}

void LootSpawner::SetProgress(float progress) {
    m_cooldownIndicator->OwnMaterial().SetFloat(k_progressProperty, progress);
}

} // namespace game
