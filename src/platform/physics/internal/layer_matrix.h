/*
 * Keeps one mask per layer and answers `Collide` from the first layer's row alone, which holds
 * both ways round because `Set` writes every pair into both rows.
 */
#pragma once

#include <array>

#include "platform/scene/layers.h"

namespace platform {

/// Which layers collide with which; at first, all with all.
class LayerMatrix {
public:
    LayerMatrix() { m_rows.fill(LayerMask::All()); }

    bool Collide(int a, int b) const { return MaskOf(a).Contains(b); }
    LayerMask MaskOf(int layer) const { return m_rows.at(layer); }

    void Set(int a, int b, bool collide) {
        for (const auto& [row, column] : {std::pair{a, b}, std::pair{b, a}})
            m_rows.at(row) = collide ? m_rows.at(row) | LayerMask::Of(column) : m_rows.at(row) & ~LayerMask::Of(column);
    }

    // Only ever clears pairs: a layer in `allowed` that was already switched off stays off.
    void Restrict(int layer, LayerMask allowed) {
        for (int other = 0; other < k_layerCount; ++other) {
            if (!allowed.Contains(other))
                Set(layer, other, false);
        }
    }

private:
    std::array<LayerMask, k_layerCount> m_rows;
};

} // namespace platform
