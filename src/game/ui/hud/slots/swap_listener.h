#pragma once

#include "game/core/prelude.h"
#include "platform/ui/pointer/pointer_listener.h"

namespace game {

/// Turns one drag into at most one swipe: by default a drag of `swapDist` layout units downwards.
class SwapListener final : public Component, public IDragListener {
public:
    Event<> OnSwapEvent;

    void OnBeginDrag(const PointerData&) override { Reset(); }
    void OnDrag(const PointerData& pointer) override;
    void OnEndDrag(const PointerData&) override { Reset(); }

    void Describe(Fields& fields) override;

private:
    void OnDisable() override { Reset(); }
    void Reset() {
        m_swapped = false;
        m_dragMagnitude = 0;
    }

    bool m_vertical = true;
    bool m_horizontal = false;
    bool m_negativeVertical = true;
    bool m_negativeHorizontal = false;
    int m_swapDist = 100;
    bool m_swapped = false;
    float m_dragMagnitude = 0;
};

} // namespace game
