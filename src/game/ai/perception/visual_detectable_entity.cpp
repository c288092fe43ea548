/*
 * Makes world objects findable by sight and keeps the lists of them. In StartStep an entity looks
 * up the component it stands for, and if that suits it waits a frame and enters itself in the
 * storage; DestroyStep takes it out again. The storage is a singleton behind static calls, which
 * do nothing or return null while there is none, and it sorts entities into four lists by their
 * dynamic type. Being listed does not mean being available: IsAvailable reads the component's
 * present state.
 */
#include "game/ai/api/visual_detectable_entity.h"

#include "game/character/core/api/character_handler.h"
#include "game/core/singleton.h"
#include "game/world/api/built_pieces.h"
#include "game/world/api/item_pickup.h"
#include "game/world/loot/loot_box.h"

namespace game {
namespace {

/// Farther than any bone of a character's pose stands from its feet, with room to spare: it is some 1.7 m tall.
constexpr float k_boneReach = 3;

} // namespace

// The marker.

void VisualDetectableEntity::Describe(Fields& fields) {
    fields.Optional("overridedTransform", overridedTransform);
    fields.Optional("parts", parts);
    fields.Optional("enablePartialDetection", enablePartialDetection);
    fields.Optional("navDestPoints", navDestPoints);
    fields.Optional("sightDestPoints", sightDestPoints);
}

void VisualDetectableEntity::OnCreate() {
    m_transform = &Object();
}

Transform& VisualDetectableEntity::GetTransform() const {
    // The field may be absent, or present but holding an empty reference; in both cases the
    // transform cached in OnCreate stands in.
    if (overridedTransform && *overridedTransform)
        return **overridedTransform;
    return *m_transform;
}

// Compares squared distances, which sort as the distances do: points 3 m and 2 m away give 9 and
// 4, so the second wins. Empty references are skipped, a tie keeps the earlier point, and a list
// without a usable point falls back to GetTransform.
Transform& VisualDetectableEntity::GetNearestPoint(Vector3 actorPosition,
                                                   const std::vector<Ref<Transform>>& points) const {
    Transform* nearest = nullptr;
    float nearestSqrDistance = std::numeric_limits<float>::max();
    for (const Ref<Transform>& point : points) {
        if (!point)
            continue;
        const float sqrDistance = SqrDistance(point->Position(), actorPosition);
        if (sqrDistance < nearestSqrDistance) {
            nearestSqrDistance = sqrDistance;
            nearest = point.Get();
        }
    }
    return nearest ? *nearest : GetTransform();
}

Sequence VisualDetectableEntity::StartStep() {
    co_await RegisterAfterAFrame();
}

Sequence VisualDetectableEntity::RegisterAfterAFrame() {
    co_await NextFrame();
    SightEntitiesStorage::RegisterEntity(this);
}

// The list is chosen by dynamic type, so this must run while the derived object is still whole,
// not from the base destructor. For an entity that never registered it removes nothing.
void VisualDetectableEntity::DestroyStep() {
    SightEntitiesStorage::UnregisterEntity(this);
}

// The kinds.

bool EnemyDetectableEntity::IsAvailable() const {
    // Asked anew on each call, since the character may die or vanish after StartStep accepted it.
    ICharacterHandler* character = m_characterHandler.Get();
    return character && !m_characterHandler->Stats().IsDead();
}

std::optional<VisualDetectableEntity::Whereabouts> EnemyDetectableEntity::RoughWhereabouts() const {
    // Relies on this transform standing at the feet, the point from which k_boneReach is measured.
    return Whereabouts{GetComponentTransform().Position(), k_boneReach};
}

Sequence EnemyDetectableEntity::StartStep() {
    m_characterHandler = Object().Find<ICharacterHandler>();
    if (!m_characterHandler || m_characterHandler->Stats().IsDead()) {
        Destroy();
        // Without this return the entity would go on to register itself after asking to be
        // destroyed.
        co_return;
    }
    co_await RegisterAfterAFrame();
}

bool ItemDetectableEntity::IsAvailable() const {
    return m_enabled && m_itemPickup && m_itemPickup->AvailableForPickup();
}

Sequence ItemDetectableEntity::StartStep() {
    m_itemPickup = Object().Find<game::ItemPickup>();
    if (!m_itemPickup) {
        Destroy();
        co_return;
    }
    // The null test ends the wait if the pickup disappears before its config arrives; the check
    // after the wait then tells the two outcomes apart.
    co_await Until([this] { return !m_itemPickup || m_itemPickup->ItemConfig() != nullptr; });
    if (m_itemPickup)
        co_await RegisterAfterAFrame();
}

bool LootBoxDetectableEntity::IsAvailable() const {
    return m_lootBox && !m_lootBox->IsOpened();
}

Sequence LootBoxDetectableEntity::StartStep() {
    m_lootBox = Object().Find<game::LootBox>();
    if (!m_lootBox || m_lootBox->IsOpened()) {
        Destroy();
        co_return;
    }
    // Subscribed before the frame's wait, so that an opening during that frame still reaches
    // OnOpen.
    m_lootBox->OnOpenEvent.Add(this, &LootBoxDetectableEntity::OnOpen);
    co_await RegisterAfterAFrame();
}

void LootBoxDetectableEntity::DestroyStep() {
    if (m_lootBox)
        m_lootBox->OnOpenEvent.Remove(this, &LootBoxDetectableEntity::OnOpen);
    // The base step must still run, or the entity would stay in the registry.
    VisualDetectableEntity::DestroyStep();
}

bool BuildingModuleDetectableEntity::IsAvailable() const {
    return m_buildingPlace && m_enabled;
}

// Without a building place the component is not destroyed: it stays unlisted, and IsAvailable
// answers false.
Sequence BuildingModuleDetectableEntity::StartStep() {
    m_buildingPlace = Object().Find<PlaceInstantiatedHandle>();
    if (m_buildingPlace)
        co_await RegisterAfterAFrame();
}

// The registry.

SightEntitiesStorage* SightEntitiesStorage::Active() {
    return Singleton<SightEntitiesStorage>::Get().Get();
}

void SightEntitiesStorage::RegisterEntity(VisualDetectableEntity* entity) {
    if (SightEntitiesStorage* storage = Active())
        storage->Register(entity);
}

void SightEntitiesStorage::UnregisterEntity(VisualDetectableEntity* entity) {
    if (SightEntitiesStorage* storage = Active())
        storage->Unregister(entity);
}

// Hands out the live list, not a copy, so registering or unregistering while walking it can
// invalidate iterators. Null means no storage, which differs from an empty list.
SightEntitiesStorage::List* SightEntitiesStorage::GetEnemiesList() {
    SightEntitiesStorage* storage = Active();
    return storage ? &storage->m_enemies : nullptr;
}

SightEntitiesStorage::List* SightEntitiesStorage::GetItemsList() {
    SightEntitiesStorage* storage = Active();
    return storage ? &storage->m_items : nullptr;
}

SightEntitiesStorage::List* SightEntitiesStorage::GetLootBoxesList() {
    SightEntitiesStorage* storage = Active();
    return storage ? &storage->m_lootBoxes : nullptr;
}

SightEntitiesStorage::List* SightEntitiesStorage::GetBuildingModulesList() {
    SightEntitiesStorage* storage = Active();
    return storage ? &storage->m_buildingModules : nullptr;
}

// An entity of none of these kinds gets null and is then neither added nor removed. A new kind
// needs a branch here and a list that OnDestroy clears.
SightEntitiesStorage::List* SightEntitiesStorage::ListOf(const VisualDetectableEntity& entity) {
    if (dynamic_cast<const EnemyDetectableEntity*>(&entity))
        return &m_enemies;
    if (dynamic_cast<const ItemDetectableEntity*>(&entity))
        return &m_items;
    if (dynamic_cast<const LootBoxDetectableEntity*>(&entity))
        return &m_lootBoxes;
    if (dynamic_cast<const BuildingModuleDetectableEntity*>(&entity))
        return &m_buildingModules;
    return nullptr;
}

void SightEntitiesStorage::Register(VisualDetectableEntity* entity) {
    if (!entity)
        return;
    List* list = ListOf(*entity);
    // The search keeps each entity in its list at most once, even if it registers again.
    if (list && std::ranges::find(*list, entity, &Ref<VisualDetectableEntity>::Get) == list->end())
        list->push_back(entity);
}

void SightEntitiesStorage::Unregister(VisualDetectableEntity* entity) {
    if (!entity)
        return;
    if (List* list = ListOf(*entity))
        std::erase_if(*list, [entity](const Ref<VisualDetectableEntity>& listed) { return listed.Get() == entity; });
}

void SightEntitiesStorage::OnCreate() {
    Ref<SightEntitiesStorage>& instance = Singleton<SightEntitiesStorage>::Get();
    // The first storage wins and a later one destroys itself. The sizes reserved below only spare
    // early reallocations; they are no upper limit.
    if (instance) {
        Destroy();
        return;
    }
    instance = this;
    m_enemies.reserve(16);
    m_items.reserve(20);
    m_lootBoxes.reserve(20);
    m_buildingModules.reserve(20);
}

void SightEntitiesStorage::OnDestroy() {
    Ref<SightEntitiesStorage>& instance = Singleton<SightEntitiesStorage>::Get();
    // A rejected second storage passes here too, and must not empty the slot that the first one
    // holds.
    if (instance.Get() != this)
        return;
    m_enemies.clear();
    m_items.clear();
    m_lootBoxes.clear();
    m_buildingModules.clear();
    instance = nullptr;
}

} // namespace game
