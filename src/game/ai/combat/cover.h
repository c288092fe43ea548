#pragma once

#include "game/core/prelude.h"
#include "game/core/singleton.h"

namespace game {

class ICharacterHandler;

/// A sheltered place of the level where a bot may go to heal or mend its armour while nobody else stands there.
class CoverArea final : public Component {
public:
    /// Taken once, when the area is created.
    Vector3 Position() const { return m_position; }
    Vector3 CoverSize() const { return m_size; }

    /// Unsafe while a live character other than this one stands in the area.
    bool IsSafeAreaForCharacter(const ICharacterHandler* checkForCharacter) const;
    /// One of the authored standing points, or the area's own position without any.
    Vector3 GetRandomPoint() const;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

    std::vector<Ref<Transform>> m_points;
    Vector3 m_size{4, 3, 4};
    LayerMask m_entityMask;
    Vector3 m_position;
};

/// The level's registry of cover areas.
class CoverManager final : public Component {
public:
    static Ref<CoverManager>& Instance() { return Singleton<CoverManager>::Get(); }

    static void RegisterCover(CoverArea* area);
    static void UnregisterCover(CoverArea* area);
    /// True in a level without a registry, so that bots there never wait for cover.
    static bool PositionInsideOnSafeArea(Vector3 pos);
    /// A standing point of the nearest area that is safe for the character, or of the nearest of all when none is.
    static bool TryGetNearestSafeAreaPositionForCharacter(const ICharacterHandler* character, Vector3& safePosition);

    std::span<const Ref<CoverArea>> Areas() const { return m_areas; }

private:
    void OnCreate() override;
    void OnDestroy() override;

    void SortByDistanceFrom(Vector3 position);

    std::vector<Ref<CoverArea>> m_areas;
    std::vector<float> m_distances;
};

} // namespace game
