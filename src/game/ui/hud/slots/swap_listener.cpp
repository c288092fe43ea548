#include "game/ui/hud/slots/swap_listener.h"

namespace game {

void SwapListener::Describe(Fields& fields) {
    fields.Optional("vertical", m_vertical);
    fields.Optional("horizontal", m_horizontal);
    fields.Optional("negativeVertical", m_negativeVertical);
    fields.Optional("negativeHorizontal", m_negativeHorizontal);
    fields.Optional("swapDist", m_swapDist);
}

void SwapListener::OnDrag(const PointerData& pointer) {
    if (m_swapped)
        return;
    // Screen y grows upwards, so a downward drag has a negative delta.
    if (m_vertical)
        m_dragMagnitude += m_negativeVertical ? -pointer.delta.y : pointer.delta.y;
    if (m_horizontal)
        m_dragMagnitude += m_negativeHorizontal ? -pointer.delta.x : pointer.delta.x;
    if (m_dragMagnitude >= static_cast<float>(m_swapDist)) {
        m_swapped = true;
        OnSwapEvent();
    }
}

} // namespace game
