/*
 * Chooses where loot boxes appear and creates them as room objects. SpawnRandomLootBoxes runs on
 * the master and has the derived class send an order to all clients; each receiver sets m_spawned,
 * but only the master goes on to create boxes. The choice is a shuffle seeded from the room, cut
 * to a count that grows with the number of players. LootBoxSpawner draws from one set of points,
 * LootBoxSpawnerAdvanced from several areas that each limit their own share.
 */
#include "game/world/loot/loot_box_spawner.h"

#include "game/core/extensions/extension_array.h"
#include "game/match/shortcuts.h"
#include "game/multiplayer/api/hashtable_keys.h"
#include "game/multiplayer/api/networking_room.h"

namespace game {
namespace {

// The numbers 0 to count - 1, for shuffling in place of the points themselves: 3 gives 0, 1, 2.
std::vector<int> Indices(int count) {
    std::vector<int> indices(static_cast<std::size_t>(count));
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

} // namespace

int LootBoxSpawnArea::GetAmountSpawnPoints() const {
    return static_cast<int>(std::ranges::count_if(m_spawnPoints, [](const Ref<Transform>& point) { return !!point; }));
}

std::vector<Transform*> LootBoxSpawnArea::GetAvailableSpawnPoints(int randomSeed) const {
    std::vector<Transform*> points;
    for (const Ref<Transform>& point : m_spawnPoints)
        if (point)
            points.push_back(point.Get());
    ExtensionArray::Shuffle(points, randomSeed);
    // The count must not exceed the points gathered above. A larger one would pad the list with
    // null pointers, and the advanced spawner dereferences what it gets from here.
    points.resize(static_cast<std::size_t>(GetAvailableSpawnPointsCount()));
    return points;
}

void LootBoxSpawnArea::Describe(Fields& fields) {
    fields.Optional("spawnPoints", m_spawnPoints);
    fields.Optional("maxSpawnCountInArea", m_maxSpawnCountInArea, k_notNegative);
}

void LootBoxSpawnerBase::Describe(Fields& fields) {
    fields.Optional("notAchievableSpawnPoints", m_notAchievableSpawnPoints);
    fields.Optional("useOverridePlayersCount", m_useOverridePlayersCount);
    fields.Optional("overridePlayersCount", m_overridePlayersCount, k_notNegative);
    fields.Optional("multiplierForCountLootBoxesFromCountPlayers", m_multiplierForCountLootBoxesFromCountPlayers,
                    k_notNegative);
    fields.Optional("lootBoxPrefabName", m_lootBoxPrefabName);
}

void LootBoxSpawnerBase::OnCreate() {
    m_spawned = false;
    if (Game::HasCoreHandle())
        Gameplay().lootBoxSpawner = this;
}

// Withdraws only its own registration; if another spawner has taken the place since, that one
// stays.
void LootBoxSpawnerBase::OnDisable() {
    if (Game::HasCoreHandle() && Gameplay().lootBoxSpawner.Get() == this)
        Gameplay().lootBoxSpawner = nullptr;
}

void LootBoxSpawnerBase::SpawnRandomLootBoxes() {
    if (m_spawnIsPending || !Net().IsMasterClient() || IsLeavingOrDisconnect())
        return;
    // Pending is set only once an order has gone out, and then holds back further orders from
    // repeated calls.
    if (TrySendOrder())
        m_spawnIsPending = true;
}

// The override wins, then the running mode's number, then 1 without a mode. Rounded up, so a
// multiplier of 1.5 with 5 players gives 8 boxes, not 7.
int LootBoxSpawnerBase::CountForPlayers() const {
    const IGameMode* mode = RunningMode();
    const int players = m_useOverridePlayersCount ? m_overridePlayersCount : mode ? mode->GetPlayersNeededCount() : 1;
    return static_cast<int>(std::ceil(m_multiplierForCountLootBoxesFromCountPlayers * static_cast<float>(players)));
}

int LootBoxSpawnerBase::RoomSeed() {
    return NetworkingRoom::GetSeedForRandom(Net().CurrentRoom());
}

// A listed point makes a box flagged false, which LootBox::OnStart reads and then leaves out of
// the registered boxes.
void LootBoxSpawnerBase::CreateBox(const Transform& point) const {
    const bool achievable = !std::ranges::any_of(m_notAchievableSpawnPoints,
                                                 [&](const Ref<Transform>& listed) { return listed == &point; });
    Net().InstantiateRoomObject(m_lootBoxPrefabName, point.Position(), point.Rotation(),
                                {NetworkTable{{HashtableKeys::k_LootBox_IsSpawnedAsAchievable, achievable}}});
}

void LootBoxSpawner::Describe(Fields& fields) {
    LootBoxSpawnerBase::Describe(fields);
    fields.Optional("spawnPointsSets", m_spawnPointsSets);
}

const LootBoxSpawnPointsSet* LootBoxSpawner::GetSpawnPointsSet() const {
    if (m_spawnPointsSets.empty())
        return nullptr;
    // An id past the end falls back to the last set: id 5 with three sets uses index 2.
    return &m_spawnPointsSets[std::min<std::size_t>(static_cast<std::size_t>(m_setId), m_spawnPointsSets.size() - 1)];
}

bool LootBoxSpawner::TrySendOrder() {
    const LootBoxSpawnPointsSet* set = GetSpawnPointsSet();
    if (!set) {
        // Without points there is nothing to wait for: the match goes on without boxes.
        if (!std::exchange(m_loggedMissingSets, true))
            LogWarning("[LootBoxSpawner]::SpawnRandomLotBoxes: spawnPointsSets == null OR spawnPointsSets.Length == 0");
        m_spawned = true;
        return false;
    }
    // Capped by the points in the set: 8 boxes wanted with 6 points sends 6.
    m_order.ToAll(std::min(CountForPlayers(), static_cast<int>(set->spawnPoints.size())));
    return true;
}

void LootBoxSpawner::SpawnRandomLootBoxesFromMasterClientRPC(int countLootBoxes) {
    const LootBoxSpawnPointsSet* set = GetSpawnPointsSet();
    if (m_spawned || !set)
        return;
    // Set before the master test, so each client with a set knows the spawning is done and ignores
    // a repeated order.
    m_spawned = true;
    std::vector<int> order = Indices(static_cast<int>(set->spawnPoints.size()));
    ExtensionArray::Shuffle(order, RoomSeed());
    // The count came over the network, so it is limited again to the local set; this keeps
    // order[i] in range.
    const int count = std::min(countLootBoxes, static_cast<int>(order.size()));
    if (count < 1 || !Net().IsMasterClient())
        return;
    // An empty point still uses up its turn, so it yields one box fewer.
    for (int i = 0; i < count; ++i)
        if (const Transform* point = set->spawnPoints[static_cast<std::size_t>(order[i])].Get())
            CreateBox(*point);
}

void LootBoxSpawnerAdvanced::Describe(Fields& fields) {
    LootBoxSpawnerBase::Describe(fields);
    fields.Optional("spawnAreas", m_spawnAreas);
}

std::vector<LootBoxSpawnArea*> LootBoxSpawnerAdvanced::UsableAreas() const {
    std::vector<LootBoxSpawnArea*> areas;
    for (const Ref<LootBoxSpawnArea>& area : m_spawnAreas)
        if (area && area->Object().IsActiveInHierarchy())
            areas.push_back(area.Get());
    return areas;
}

// Carries no count: the receiver works it out from its own active areas.
bool LootBoxSpawnerAdvanced::TrySendOrder() {
    m_order.ToAll();
    return true;
}

void LootBoxSpawnerAdvanced::SpawnRandomLootBoxesFromMasterClientRPC() {
    if (std::exchange(m_spawned, true))
        return;
    const std::vector<LootBoxSpawnArea*> areas = UsableAreas();
    // The areas' own limits add up to the ceiling: two areas allowing 2 and 3 give at most 5
    // boxes, even if the players call for 8.
    int capacity = 0;
    for (const LootBoxSpawnArea* area : areas)
        capacity += area->GetAvailableSpawnPointsCount();
    const int count = std::min(CountForPlayers(), capacity);
    if (count < 1)
        return;

    const int seed = RoomSeed();
    std::vector<Transform*> candidates;
    // The offset keeps the shuffle inside the areas on a different seed from the joint shuffle
    // below, which mixes the areas so that the first ones are not favoured.
    for (const LootBoxSpawnArea* area : areas)
        std::ranges::copy(area->GetAvailableSpawnPoints(seed + 10), std::back_inserter(candidates));
    std::vector<int> order = Indices(static_cast<int>(candidates.size()));
    ExtensionArray::Shuffle(order, seed);
    if (!Net().IsMasterClient())
        return;
    // In range without a test: each area delivers exactly the number it added to capacity, and
    // count is no larger than that sum.
    for (int i = 0; i < count; ++i)
        CreateBox(*candidates[static_cast<std::size_t>(order[i])]);
}

} // namespace game
