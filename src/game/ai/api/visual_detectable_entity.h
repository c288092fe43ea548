#pragma once

#include "game/core/prelude.h"

#include <optional>

namespace game {

class ICharacterHandler;
class ItemPickup;
class LootBox;
class PlaceInstantiatedHandle;

/// Something bots may notice with their eyes. Each kind lists itself with the scene's `SightEntitiesStorage` a frame
/// after it starts, and leaves when it is destroyed; the bots' sight scans those lists and nothing else. It also says
/// where a bot walks to reach the object and where it looks when it looks at it.
class VisualDetectableEntity : public Component {
public:
    /// The transform that stands for the object, when there is one; else the marker's own.
    Transform& GetTransform() const;
    Transform& GetComponentTransform() const { return *m_transform; }
    Transform& GetNearestNavPoint(Vector3 actorPosition) const { return GetNearestPoint(actorPosition, navDestPoints); }
    Transform& GetNearestSightPoint(Vector3 actorPosition) const {
        return GetNearestPoint(actorPosition, sightDestPoints);
    }
    /// The strictly nearest of the points, the first of equals; `GetTransform()` when none is set.
    Transform& GetNearestPoint(Vector3 actorPosition, const std::vector<Ref<Transform>>& points) const;

    /// A ball that holds `GetTransform()`'s position.
    struct Whereabouts {
        Vector3 centre;
        float radius = 0;
    };
    /// Where the object stands, roughly, read without working out a pose: none when only its transform can tell.
    virtual std::optional<Whereabouts> RoughWhereabouts() const { return std::nullopt; }

    /// Worth noticing still; a missing or destroyed marker never is.
    static bool IsValid(const VisualDetectableEntity* entity) { return entity && entity->IsAvailable(); }
    virtual bool IsAvailable() const { return m_enabled; }

    const std::vector<Ref<Transform>>& Parts() const { return parts; }
    bool EnablePartialDetection() const { return enablePartialDetection; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnEnable() override { m_enabled = true; }
    void OnStart() override { Start(StartStep()); }
    void OnDisable() override { m_enabled = false; }
    void OnDestroy() override { DestroyStep(); }

    /// Lists the marker a frame after it starts. Each kind first checks its object.
    virtual Sequence StartStep();
    virtual void DestroyStep();
    Sequence RegisterAfterAFrame();

    bool m_enabled = false;

private:
    std::optional<Ref<Transform>> overridedTransform;
    std::vector<Ref<Transform>> parts;
    bool enablePartialDetection = false;
    std::vector<Ref<Transform>> navDestPoints;
    std::vector<Ref<Transform>> sightDestPoints;

    Ref<Transform> m_transform;
};

/// On every character, the player's and the bots'.
class EnemyDetectableEntity final : public VisualDetectableEntity {
public:
    ICharacterHandler* CharacterHandler() const { return m_characterHandler.Get(); }
    bool IsAvailable() const override;
    /// Around the character's feet: the chest that stands for it is a bone, posed only when it is read.
    std::optional<Whereabouts> RoughWhereabouts() const override;

private:
    Sequence StartStep() override;

    Ref<ICharacterHandler> m_characterHandler;
};

/// On every item pickup.
class ItemDetectableEntity final : public VisualDetectableEntity {
public:
    game::ItemPickup* ItemPickup() const { return m_itemPickup.Get(); }
    bool IsAvailable() const override;

private:
    Sequence StartStep() override;

    Ref<game::ItemPickup> m_itemPickup;
};

/// On every loot box; it leaves the lists as soon as the box opens.
class LootBoxDetectableEntity final : public VisualDetectableEntity {
public:
    game::LootBox* LootBox() const { return m_lootBox.Get(); }
    bool IsAvailable() const override;

private:
    Sequence StartStep() override;
    void DestroyStep() override;
    void OnOpen() { Destroy(); }

    Ref<game::LootBox> m_lootBox;
};

/// On every placed building piece. Characters also name the piece that they stand on by it.
class BuildingModuleDetectableEntity final : public VisualDetectableEntity {
public:
    PlaceInstantiatedHandle* BuildingPlace() const { return m_buildingPlace.Get(); }
    bool IsAvailable() const override;

private:
    Sequence StartStep() override;

    Ref<PlaceInstantiatedHandle> m_buildingPlace;
};

/// The scene's lists of markers, one per kind. Every bot's sight reorders them, nearest first for itself, as it scans,
/// so their order means nothing between scans. It owns none of the markers.
class SightEntitiesStorage final : public Component {
public:
    using List = std::vector<Ref<VisualDetectableEntity>>;

    static void RegisterEntity(VisualDetectableEntity* entity);
    static void UnregisterEntity(VisualDetectableEntity* entity);
    // Null while there is no registry.
    static List* GetEnemiesList();
    static List* GetItemsList();
    static List* GetLootBoxesList();
    static List* GetBuildingModulesList();

    void Register(VisualDetectableEntity* entity);
    void Unregister(VisualDetectableEntity* entity);
    /// The active registry, which owns the lists above.
    static SightEntitiesStorage* Active();

private:
    void OnCreate() override;
    void OnDestroy() override;
    /// Null for a marker of no listed kind.
    List* ListOf(const VisualDetectableEntity& entity);

    List m_enemies;
    List m_items;
    List m_lootBoxes;
    List m_buildingModules;
};

} // namespace game
