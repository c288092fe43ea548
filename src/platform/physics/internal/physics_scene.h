#pragma once

#include <unordered_map>

#include "platform/physics/internal/simulation.h"
#include "platform/physics/internal/trigger_tracker.h"
#include "platform/scene/world.h"

namespace platform {

/// A world's colliders and bodies, and their part in the frame.
class PhysicsScene final : public Tracked {
public:
    PhysicsScene();

    void Add(ColliderProxy& proxy);
    void Remove(ColliderProxy& proxy);
    /// For a collider that has become another kind of thing.
    void Readd(ColliderProxy& proxy);
    void NoteMoved(ColliderProxy& proxy);
    void NoteReshaped(ColliderProxy& proxy);

    /// Shared for as long as a collider uses it; empty for no mesh.
    std::shared_ptr<const MeshTree> TreeOf(const Mesh* mesh);

    ColliderIndex& Index() { return m_index; }
    LayerMatrix& Layers() { return m_layers; }
    Simulation& GetSimulation() { return m_simulation; }
    double StepSeconds() const { return m_stepSeconds; }

private:
    void Step();
    void Present();

    LayerMatrix m_layers;
    ColliderIndex m_index;
    TriggerTracker m_triggers{m_index, m_layers};
    Simulation m_simulation{m_index, m_layers};
    std::unordered_map<const Mesh*, std::weak_ptr<const MeshTree>> m_meshTrees;
    std::uint64_t m_lastId = 0;
    double m_stepSeconds = 0;
};

} // namespace platform
