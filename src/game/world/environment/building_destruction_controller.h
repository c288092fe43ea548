#pragma once

#include "game/core/prelude.h"

namespace platform {
class MeshRenderer;
}

namespace game {

class EnvironmentObjectHealth;

/// One section of a structure: the pieces that fall, and the bindings that hold them up.
struct DestructionPart final : Tracked {
    std::vector<Ref<MeshRenderer>> mainPartGOs;
    std::vector<Ref<MeshRenderer>> bindingsGOs;
    /// The section falls when its first binding goes, not its last.
    bool destroyMainPartIfOneMissingBinding = false;

    Event<DestructionPart&> OnAllBindingsIsDesctructedEvent;

    void Init(float timingOfDestroy);
    void OnDestructObjectBindingPart();
    /// Destroyed pieces count as gone.
    bool MainPartIsDesctructed() const;
    Sequence DestroyMainPartGOsProcessing();
    int StandingBindings() const { return m_standingBindings; }

    void Describe(Fields& fields);

private:
    std::vector<std::pair<Ref<MeshRenderer>, Ref<EnvironmentObjectHealth>>> m_mainParts;
    int m_standingBindings = 0;
    float m_delay = 0.5f;
};

/// Brings a structure down when the bindings of one of its sections are shot away: the section's pieces go one after
/// another. Every client runs it alike, since every client breaks its own copy of a binding.
class BuildingDestructionController final : public Component {
public:
    void StartCheckMainPartDestructedProcessing(DestructionPart& part);
    Sequence CheckMainPartDestructedProcessing(Ref<DestructionPart> part);

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Filled once when loaded, so that the parts never move.
    std::vector<DestructionPart> m_destructionParts;
    float m_timingOfDestroy = 0.5f;
    // Editing aids only.
    bool m_showConnectionLines = true;
    bool m_showAllConnections = false;
    Color m_connectionLineColor = {1, 0, 0, 1};
    float m_connectionLineWidth = 2;

    std::vector<SequenceHandle> m_collapses;
};

} // namespace game
