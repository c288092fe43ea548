#include "game/ui/hud/slots/swap_listener.h"

#include "platform/ui/canvas.h"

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
    // The distance is in layout units, as the slot's own size is, so that a swipe across the slot counts on any screen.
    const Canvas* canvas = Object().FindInAncestors<Canvas>();
    const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1;
    const Vector2 delta = pointer.delta / scale;
    // Screen y grows upwards, so a downward drag has a negative delta.
    if (m_vertical)
        m_dragMagnitude += m_negativeVertical ? -delta.y : delta.y;
    if (m_horizontal)
        m_dragMagnitude += m_negativeHorizontal ? -delta.x : delta.x;
    if (m_dragMagnitude >= static_cast<float>(m_swapDist)) {
        m_swapped = true;
        OnSwapEvent();
    }
}

} // namespace game
