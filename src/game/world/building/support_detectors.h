#pragma once

#include "game/data/api/game_object_data.h"
#include "platform/rooms/network_component.h"

namespace game {

class EnvironmentObjectHealth;
class PlaceInstantiatedHandle;

/// At one edge of a placed piece: the destructible objects that hold the piece up there, and whether solid ground does
/// too. It tells when the last of those objects is destroyed with no ground to fall back on.
class OverlapedEnvObjectDetector final : public Component {
public:
    Event<> OnEnvObjectConnectorDestroyEvent;

    Vector3 BoxSize() const { return m_boxSize; }
    /// One scan where the detector stands; true when it found anything.
    bool TryGetOverlapedEnvObjectOfPointTrigger();
    /// Something still holds the edge: a listed object, or ground that never breaks.
    bool ExistAnyConnectionFromEnvironment() const {
        return m_existEnvConnectorsCount > 0 || m_existEnvNotDestructableSurface;
    }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override;
    void FixedStep() override;
    void OnSupportDestroyed();
    void Forget();

    Vector3 m_boxSize = Vector3::One();
    LayerMask m_environmentObjectsSupportMask;
    EGameObjectMassiveness m_objectMassiveness = EGameObjectMassiveness::Small;
    EGameObjectCategory m_objectCategory = EGameObjectCategory::Environment;

    int m_existEnvConnectorsCount = 0;
    bool m_existEnvNotDestructableSurface = false;
    bool m_scanned = false;
    std::vector<Ref<EnvironmentObjectHealth>> m_supports;
};

/// Breaks the chosen kinds of prop inside a piece when it appears, so that a wall placed into a bush removes the bush.
class PieceDetectorDestroyerEnvObjects final : public Component {
public:
    void Describe(Fields& fields) override;

private:
    void OnDisable() override { m_done = false; }
    void FixedStep() override;

    Vector3 m_boxSize = Vector3::One();
    LayerMask m_toDestroyEnvObjectsFromLayer;
    std::vector<EGameObjectCategory> m_envObjectsCategoriesToDestroy;
    std::vector<EGameObjectMassiveness> m_envObjectsMassivenessesToDestroy;
    bool m_done = false;
};

/// Of two pieces of one kind set up in one place, as when two players build there in the same moment, keeps the older
/// and removes the newer; each builder's client removes its own.
class PieceDetectorDestroyerPieceObjects final : public NetworkComponent {
public:
    void OnSetupPlace(PlaceInstantiatedHandle& place);
    /// The piece's age in server milliseconds.
    static int32_t GetDeltaTimestampBeforeInstantiate(const PlaceInstantiatedHandle& place);

    void Describe(Fields& fields) override;

private:
    void OnNetworkInstantiate(const CallInfo& info) override;
    void OnDisable() override;
    static void Remove(PlaceInstantiatedHandle& place);

    Ref<PlaceInstantiatedHandle> m_ownerPlace;
    bool m_subscribed = false;
};

} // namespace game
