#pragma once

#include "platform/physics/internal/collider_index.h"
#include "platform/physics/internal/layer_matrix.h"
#include "platform/physics/internal/touch_list.h"

namespace platform {

/// Raises the trigger events. It looks only around what has moved, and only at pairs of which one side listens.
class TriggerTracker {
public:
    TriggerTracker(ColliderIndex& index, const LayerMatrix& layers) : m_index(index), m_layers(layers) {}

    void Step();
    void Forget(const ColliderProxy& proxy) { m_touches.Forget(proxy); }

private:
    void SearchAround(ColliderProxy& proxy);
    void SearchAround(TriggerCluster& cluster);
    bool Matters(const ColliderProxy& a, const ColliderProxy& b) const;

    ColliderIndex& m_index;
    const LayerMatrix& m_layers;
    TouchList m_touches;
    std::vector<ColliderProxy*> m_nearCluster;
};

} // namespace platform
