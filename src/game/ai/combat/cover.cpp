/*
 * Keeps the level's cover areas in one registry and answers where a character can shelter. Areas
 * enter the list in OnStart and leave it in OnDestroy; the static queries work on the list of the
 * current CoverManager instance. A search sorts that list in place by distance, then asks the
 * areas in turn whether another live character occupies them, so the order of the list is not
 * stable between searches.
 */
#include "game/ai/combat/cover.h"

#include "game/character/core/api/character_handler.h"
#include "game/core/pools/pooled_buffers.h"
#include "game/data/api/character_data.h"
#include "game/match/shortcuts.h"
#include "platform/physics/collider.h"

namespace game {

void CoverArea::Describe(Fields& fields) {
    fields.Optional("points", m_points);
    fields.Optional("size", m_size);
    fields.Optional("entityMask", m_entityMask);
}

void CoverArea::OnCreate() {
    m_position = Object().Position();
}

void CoverArea::OnStart() {
    // Registration is dropped without an instance, so the manager's OnCreate must have run by now.
    CoverManager::RegisterCover(this);
}

void CoverArea::OnDestroy() {
    CoverManager::UnregisterCover(this);
}

bool CoverArea::IsSafeAreaForCharacter(const ICharacterHandler* checkForCharacter) const {
    if (!checkForCharacter)
        return false;
    // The lease owns the buffer that the overlap results are written to, so it has to outlive the
    // loop.
    const auto lease = Game::CoreHandle().PooledBuffers().Colliders_30.Get();
    // The query takes half extents: the default size of 4, 3, 4 becomes 2, 1.5, 2.
    for (const Collider* collider : Service<Physics>().OverlapBox(
             Object().Position(), m_size * 0.5f, Object().Rotation(), lease->Array(), {m_entityMask, Triggers::Hit})) {
        if (!m_entityMask.Contains(collider->Object().Layer()))
            continue;
        // The search for a character starts at the collider's parent, so a collider without a
        // parent never makes the area unsafe.
        const GameObject* parent = collider->Object().Parent();
        const ICharacterHandler* character = parent ? parent->FindInAncestors<ICharacterHandler>() : nullptr;
        if (character && character != checkForCharacter && character->CharacterData() &&
            !character->CharacterData()->isDead)
            return false;
    }
    return true;
}

Vector3 CoverArea::GetRandomPoint() const {
    if (m_points.empty())
        return Object().Position();
    // An entry whose transform is gone falls back to the area's position.
    const Transform* point = Rng().Pick(m_points).Get();
    return point ? point->Position() : Object().Position();
}

void CoverManager::OnCreate() {
    // Room reserved up front, not a limit on the number of areas.
    constexpr std::size_t k_capacity = 40;
    if (!ClaimSingleton(*this))
        return;
    m_areas.reserve(k_capacity);
    m_distances.reserve(k_capacity);
}

void CoverManager::OnDestroy() {
    // Only the current holder clears the instance, so destroying a second manager leaves the
    // registry in place.
    if (Instance() == this)
        Instance() = nullptr;
}

void CoverManager::RegisterCover(CoverArea* area) {
    if (!Instance() || !area)
        return;
    std::vector<Ref<CoverArea>>& areas = Instance()->m_areas;
    if (std::ranges::find(areas, area, &Ref<CoverArea>::Get) == areas.end())
        areas.emplace_back(area);
}

void CoverManager::UnregisterCover(CoverArea* area) {
    if (!Instance() || !area)
        return;
    std::erase_if(Instance()->m_areas, [area](const Ref<CoverArea>& held) { return held.Get() == area; });
}

bool CoverManager::PositionInsideOnSafeArea(Vector3 pos) {
    if (!Instance())
        return true;
    for (const Ref<CoverArea>& area : Instance()->m_areas) {
        if (!area)
            continue;
        // The box runs along the world axes, edges included: with size 4, 3, 4 an offset of (2, 0,
        // -2) is inside and (2.1, 0, 0) is not.
        const Vector3 offset = pos - area->Position();
        const Vector3 half = area->CoverSize() * 0.5f;
        if (std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y && std::abs(offset.z) <= half.z)
            return true;
    }
    return false;
}

bool CoverManager::TryGetNearestSafeAreaPositionForCharacter(const ICharacterHandler* character,
                                                             Vector3& safePosition) {
    safePosition = Vector3::Zero();
    if (!character || !Instance())
        return false;
    CoverManager& registry = *Instance();
    // Areas that are gone must be dropped first, as the sort and the search below dereference each
    // entry.
    std::erase_if(registry.m_areas, [](const Ref<CoverArea>& area) { return !area; });
    if (registry.m_areas.empty())
        return false;
    registry.SortByDistanceFrom(character->Root().Position());
    const auto safe = std::ranges::find_if(
        registry.m_areas, [character](const Ref<CoverArea>& area) { return area->IsSafeAreaForCharacter(character); });
    // With every area occupied the nearest still serves, so a true result does not promise an
    // empty place.
    safePosition = (safe != registry.m_areas.end() ? *safe : registry.m_areas.front())->GetRandomPoint();
    return true;
}

/// An insertion sort, which keeps the order of equally distant areas, and so the same choice from frame to frame.
void CoverManager::SortByDistanceFrom(Vector3 position) {
    m_distances.clear();
    for (const Ref<CoverArea>& area : m_areas)
        m_distances.push_back(SqrDistance(position, area->Position()));
    for (std::size_t i = 1; i < m_areas.size(); ++i) {
        // Both lists are swapped together so that each distance stays with its area. The strict
        // comparison leaves equals alone: 9, 4, 4 becomes 4, 4, 9 with the two fours in their old
        // order.
        for (std::size_t j = i; j > 0 && m_distances[j - 1] > m_distances[j]; --j) {
            std::swap(m_distances[j - 1], m_distances[j]);
            std::swap(m_areas[j - 1], m_areas[j]);
        }
    }
}

} // namespace game
